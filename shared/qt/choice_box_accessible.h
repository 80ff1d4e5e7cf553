// Drop-down lists announced by their accessible name. Qt's own object for a
// drop-down list gives its chosen entry as its name on Linux (AT-SPI), so
// a screen reader says "Type IIA" or "20" without saying which list it is;
// with this, a list that has an accessible name is announced by it, its
// chosen entry as its value.
#pragma once

namespace sh3 {

// Makes every QComboBox of the program that has an accessible name
// announce it. Once is enough; later calls do nothing.
void AnnounceChoiceBoxesByName();

}  // namespace sh3
