#pragma once

class MainWindow;
class ServiceClient;

// When the service stops accepting the session's token (a 401 to any call that carried it), the
// token is forgotten at once, so no request, reminder or tray list uses it again, and the window
// goes to the sign-in page with "Your session has ended. Sign in again." and the session's e-mail
// address filled in. Every signed-in screen is removed, so Back cannot return to one. A payment
// waiting for its verdict keeps its page until the verdict is shown.
void followSessionEnd(MainWindow *window, ServiceClient *client);
