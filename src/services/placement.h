#pragma once
// Window placement shared by the windows of every subsystem.
namespace ui {
class Form;
}

namespace services {

class System;

// Centres the window on the screen (twips).
void CentreForm(ui::Form& form);
// The small dialogs opened over the main window: centred on the screen, then moved so that
// their top edge lies at the main window's top plus its height less ChildFormHeight.
void PlaceOverMain(System& sys, ui::Form& form);

}  // namespace services
