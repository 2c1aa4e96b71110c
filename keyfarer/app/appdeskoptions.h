#pragma once

// The option commands of the program's desk: the options sheet (32776), the lesson, test and
// review options (32783, 32785, 32788) and the game options (113). Each opens its sheet on
// the user options record (the desk pauses a running exercise meanwhile); after OK the user
// record is saved as far as the privileges say ("IDS_ERR_SAVEUSERCONFIG" on failure) and
// what changed is applied at once: the skin's colours and the window size, the key sounds,
// the keyboard layout, and on the desk the music, the icons and a running exercise's view.

#include "users/optionsheets.h"

class QWidget;

namespace kf {

class CTrainTypingApp;
class CTypingDeskWnd;

// Registers the five commands with the desk (SetCommandHandler).
void RegisterDeskOptionCommands(CTrainTypingApp& app, CTypingDeskWnd& desk);

// One command's sheet and what follows it; false when the sheet was cancelled or not shown.
// parent: the window the sheet belongs to (null: the desk; the game chooser gives itself).
bool RunDeskOptions(CTrainTypingApp& app, CTypingDeskWnd& desk, OptionSheetKind kind,
                    QWidget* parent = nullptr);

} // namespace kf
