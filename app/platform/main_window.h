#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class Navigator;
struct AppSettings;

// Told of requests to close the window while prevent-close is on.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void onWindowClose() = 0;
};

// The one desktop window: it holds the navigator, applies the window settings, centres itself on
// the primary screen, turns the platform's back actions into navigator moves, and routes close
// requests to its listeners while prevent-close is on.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(const AppSettings &settings, QWidget *parent = nullptr);
    ~MainWindow() override;

    Navigator *navigator() const { return m_navigator; }

    // Sets title, size and minimum size, centres on the primary screen's available area, shows.
    void present();

    bool isPreventClose() const { return m_preventClose; }
    void addListener(WindowListener *listener);
    void removeListener(WindowListener *listener);
    // Closes the window for good, whatever prevent-close says; the application then ends.
    void destroyWindow();
    // While `keep` answers true, closing the window only hides it: the client goes on in the tray.
    void setKeepRunningOnClose(std::function<bool()> keep) { m_keepRunningOnClose = std::move(keep); }
    // Shows the window again, in front, with the keyboard.
    void bringToFront();
    // What closing the window asks while a payment waits for its verdict ("Keep Open", "Close").
    static QString closeDuringPaymentQuestion();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Navigator *m_navigator;
    QSize m_size;
    const bool m_preventClose;
    bool m_destroying = false;
    QList<WindowListener *> m_listeners;
    std::function<bool()> m_keepRunningOnClose;
};
