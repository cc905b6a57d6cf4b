# Settings fixed for a build. Every one can also be overridden when the client starts
# (command-line option or environment variable; see app/core/app_settings.cpp).
# No live key belongs here: the defaults only make a local build run against the sandbox.
set(ORVO_SERVICE_BASE_URL "http://127.0.0.1:8765" CACHE STRING "Scheme and host of the REST service, no path")
set(ORVO_STRIPE_PUBLISHABLE_KEY "pk_test_orvotally_local_placeholder" CACHE STRING "Stripe publishable key")
set(ORVO_WEBSITE_HOST "www.orvotally.com" CACHE STRING "Host of the web site (how-it-works page)")
set(ORVO_SUPPORT_EMAIL "support@orvotally.com" CACHE STRING "Support e-mail address")
set(ORVO_SUPPORT_PHONE "+1 (800) 555-0142" CACHE STRING "Support telephone number")
set(ORVO_PLAID_LINK_URL "" CACHE STRING "Bank-linking (Plaid Link) page; empty: <service>/plaid-link/")
set(ORVO_WINDOW_TITLE "Orvotally" CACHE STRING "Main window title")
set(ORVO_WINDOW_WIDTH 855 CACHE STRING "Main window width")
set(ORVO_WINDOW_HEIGHT 645 CACHE STRING "Main window height")
set(ORVO_REQUEST_TIMEOUT_MS 30000 CACHE STRING "Transfer time-out of every service request, in ms")
# Reverse-DNS application id: names the installed desktop entry, icon and metainfo, and the client
# reports it as its desktop file name. Not a cache variable: it is the product's identity.
set(ORVO_APP_ID "com.orvotally.Orvotally")
