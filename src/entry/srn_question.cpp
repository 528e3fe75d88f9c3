#include "entry/srn_question.h"

#include "core/state.h"
#include "lists/srn.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/system.h"

namespace entry {

void AskAboutSrn(services::System& sys, const std::string& code, const std::string& srn) {
  core::State& s = sys.state;
  const std::string upperCode = rt::upper(code);
  const std::string upperSrn = rt::upper(rt::trim(srn));
  try {
    const std::string path = lists::SrnFilePath(s);
    std::vector<lists::SrnRow> rows = lists::ReadSrnList(path);
    for (lists::SrnRow& row : rows) {
      if (row.code != upperCode) continue;
      if (row.srn == upperSrn) return;
      if (sys.app.MsgBox("The S.R.N entered is different to that in the S.R.N list" + s.CrLf +
                             "Do you want this number changed in the S.R.N list ?",
                         ui::vbYesNo, "S.R.N list") != ui::vbYes)
        return;
      row.srn = upperSrn;
      lists::WriteSrnList(path, rows);
      return;
    }
    if (sys.app.MsgBox(srn + " appears to be an S.R.N number and is not in your S.R.N list" +
                           s.CrLf + "Do you want this number to the S.R.N list ?" + s.CrLf +
                           s.CrLf + "NOTE: ONLY ADD S.R.N's TO THIS LIST",
                       ui::vbYesNo, "S.R.N list") != ui::vbYes)
      return;
    rows.push_back({upperCode, upperSrn});
    lists::WriteSrnList(path, rows);
  } catch (...) {
    sys.ShowError();
  }
}

}  // namespace entry
