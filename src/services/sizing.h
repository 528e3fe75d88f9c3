#pragma once
// Keeps the large task windows filling the main window: recomputes the room a child window
// has (ChildFormHeight, ChildFormWidth), fits the one task window that is open (named by
// OpenFormName) and its grids and chart to it, and remembers the main window's size in the
// registry settings ("AAHeight", "AAWidth") for the next start.
//
// The main window runs it on every resize (System::commands["ResizeActiveChild"], wired by
// WireChildSizing); the bank statement window at the end of its load and the list editor when
// it shows its dividend grid call ResizeActiveChild directly. The task windows are found by
// their registered names and their controls by name (SS1, SS2, SS1(0), SS1(1), MSChart1, the
// menu item psGraph); a window or control that is not there is passed over.
namespace shell {

class System;

void ResizeActiveChild(System& sys);
void WireChildSizing(System& sys);

}  // namespace shell
