#include "entry/srn_question.h"

#include <optional>
#include <string_view>

#include "core/shared_lists.h"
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
    const core::SharedList list = core::SharedList::Srn(s);
    // The other records keep their bytes: only the code's record changes, or one is added. The
    // question is asked of the list as read; the change is made, under the list's lock, to the
    // list as it then stands, so another copy's save meanwhile is kept.
    // A number typed with no code is not looked for: it is always offered as a new record.
    // The look reads up to the code's record, or to the last: its spare bytes stay in the
    // record buffer, and a record added carries them.
    const auto find = [&](std::string_view bytes) -> std::optional<std::size_t> {
      if (upperCode.empty()) return std::nullopt;
      const std::size_t count = bytes.size() / kRecord;
      for (std::size_t n = 0; n < count; ++n) {
        const lists::SrnRecord record = lists::SrnRecord::read(bytes.substr(n * kRecord, kRecord));
        s.SrnSpare = record.Spare;
        if (rt::trim(record.Code) == upperCode) return n;
      }
      return std::nullopt;
    };
    const std::string bytes = list.read();
    if (const auto n = find(bytes)) {
      const lists::SrnRecord record = lists::SrnRecord::read(
          std::string_view(bytes).substr(*n * kRecord, kRecord));
      if (rt::upper(rt::trim(record.Srn)) == upperSrn) return;
      if (sys.app.MsgBox("The S.R.N entered is different to that in the S.R.N list" + s.CrLf +
                             "Do you want this number changed in the S.R.N list ?",
                         ui::vbYesNo, "S.R.N list") != ui::vbYes)
        return;
    } else if (sys.app.MsgBox(srn + " appears to be an S.R.N number and is not in your S.R.N list" +
                                  s.CrLf + "Do you want this number to the S.R.N list ?" + s.CrLf +
                                  s.CrLf + "NOTE: ONLY ADD S.R.N's TO THIS LIST",
                              ui::vbYesNo, "S.R.N list") != ui::vbYes) {
      return;
    }
    list.update([&](std::string& now) {
      if (const auto n = find(now)) {
        lists::SrnRecord record = lists::SrnRecord::read(
            std::string_view(now).substr(*n * kRecord, kRecord));
        if (rt::upper(rt::trim(record.Srn)) == upperSrn) return false;
        record.Srn = upperSrn;
        now.replace(*n * kRecord, kRecord, record.write());
        return true;
      }
      lists::SrnRecord added;
      added.Code = upperCode;
      added.Srn = upperSrn;
      added.Spare = s.SrnSpare;
      now.insert(now.size() / kRecord * kRecord, added.write());
      return true;
    });
  } catch (...) {
    sys.ShowError();
  }
}

}  // namespace entry
