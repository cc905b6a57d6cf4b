#pragma once

#include "toolkit/observable_value.h"

// The on/off status of one warning line of a form (off at first). Only the warning line listens,
// so switching it redraws that line alone.
class WarningStatus : public ValueHolder<bool> {
public:
    explicit WarningStatus(QObject *parent = nullptr) : ValueHolder<bool>(false, parent) {}

    bool warningStatus() const { return value(); }
    void updateWarningStatus(bool on) { set(on); }
};
