#pragma once

#include <QObject>

#include <utility>

// The signal half of a value holder (templates cannot declare signals).
class ObservableValue : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void changed();
};

// Holds one value and tells its listeners when it is set. Only the listeners redraw; nothing is
// fetched again.
template <typename T>
class ValueHolder : public ObservableValue {
public:
    explicit ValueHolder(T initial = T(), QObject *parent = nullptr)
        : ObservableValue(parent), m_value(std::move(initial))
    {
    }

    const T &value() const { return m_value; }
    void set(T value)
    {
        m_value = std::move(value);
        emit changed();
    }

private:
    T m_value;
};
