#include "entry/srn_question.h"

#include "core/state.h"
#include "lists/srn.h"
#include "platform/files/fileops.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/system.h"

namespace entry {

namespace {
constexpr std::size_t kRecord = lists::SrnRecord::kLength;
}

void AskAboutSrn(services::System& sys, const std::string& code, const std::string& srn) {
  core::State& s = sys.state;
  const std::string upperCode = rt::upper(code);
  const std::string upperSrn = rt::upper(rt::trim(srn));
  try {
    const std::string path = lists::SrnFilePath(s);
    // The other records keep their bytes: only the code's record changes, or one is added.
    std::string bytes = files::fileExists(path) ? files::readFile(path) : std::string();
    const std::size_t count = bytes.size() / kRecord;
    for (std::size_t n = 0; n < count; ++n) {
      lists::SrnRecord record = lists::SrnRecord::read(
          std::string_view(bytes).substr(n * kRecord, kRecord));
      if (rt::trim(record.Code) != upperCode) continue;
      if (rt::upper(rt::trim(record.Srn)) == upperSrn) return;
      if (sys.app.MsgBox("The S.R.N entered is different to that in the S.R.N list" + s.CrLf +
                             "Do you want this number changed in the S.R.N list ?",
                         ui::vbYesNo, "S.R.N list") != ui::vbYes)
        return;
      record.Srn = upperSrn;
      bytes.replace(n * kRecord, kRecord, record.write());
      files::writeFileAtomic(path, bytes);
      return;
    }
    if (sys.app.MsgBox(srn + " appears to be an S.R.N number and is not in your S.R.N list" +
                           s.CrLf + "Do you want this number to the S.R.N list ?" + s.CrLf +
                           s.CrLf + "NOTE: ONLY ADD S.R.N's TO THIS LIST",
                       ui::vbYesNo, "S.R.N list") != ui::vbYes)
      return;
    lists::SrnRecord added;
    added.Code = upperCode;
    added.Srn = upperSrn;
    bytes.insert(count * kRecord, added.write());
    files::writeFileAtomic(path, bytes);
  } catch (...) {
    sys.ShowError();
  }
}

}  // namespace entry
