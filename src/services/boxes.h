#pragma once
// The progress box and the "SAVED" notice, which windows of every subsystem show. They are
// driven only through the functions below, so that every caller leaves them in the same state.
//
//   ShowProgress(sys, "Loading Files - Wait", "Data Entry");   // caption, first label
//   SetProgress(sys, "Checking : " + name);                   // the activity as it goes
//   CloseProgress(sys);
//   ShowSaved(sys, true);
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"

namespace services {

class System;

// The progress box: caption (the subject), Label1 (the activity), Label2/Label3 (the item in
// hand, shown on request), Command1 ("OK", which closes it).
class TaskBox : public ui::Form {
 public:
  TaskBox();
  ui::Label Label1{*this, "Label1"};
  ui::Label Label2{*this, "Label2"};
  ui::Label Label3{*this, "Label3"};
  ui::CommandButton Command1{*this, "Command1"};
};

// "SAVED", closing itself 600 ms after it loads (shown modal or modeless).
class RecSav : public ui::Form {
 public:
  RecSav();
  ui::Label Label1{*this, "Label1"};
  ui::Timer Timer1{*this, "Timer1"};
};

// The "SAVED" notice: modal (the caller waits the moment it shows) or not.
void ShowSaved(System& sys, bool modal);
// Shows the progress box (modeless) as it stands, for a caller that sets its texts as it goes.
void ShowProgress(System& sys);
// Shows the progress box (modeless) with its caption and activity, painted at once; with
// `itemLabels` its "Checking:" line shows too.
void ShowProgress(System& sys, const std::string& label, const std::string& caption,
                  bool itemLabels = false);
// Shows the progress box (modeless) with its activity under the caption it stands with (the
// box's own, "Task Box", when nothing else titled it), painted at once.
void ShowProgress(System& sys, const std::string& label);
// Shows the progress box modally with its OK button, for news the person must acknowledge: it
// returns once OK has closed the box.
void ShowProgressForOk(System& sys, const std::string& label, const std::string& caption);
// The activity as it goes (with the caption), painted at once.
void SetProgress(System& sys, const std::string& label);
void SetProgress(System& sys, const std::string& label, const std::string& caption);
// The box as it stands, caption and all (loaded afresh when it is not up), its item lines hidden
// and its activity `label`, painted at once: for work that shows its progress in whatever box
// its caller put up.
void ShowProgressAsItStands(System& sys, const std::string& label);
bool ProgressShown(const System& sys);
void CloseProgress(System& sys);

}  // namespace services
