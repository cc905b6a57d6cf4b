#pragma once

// Fills the destination table (destinations.h) with every screen the client has. The start of the
// client calls it once, and so does every test that drives screens.
void fillDestinations();
