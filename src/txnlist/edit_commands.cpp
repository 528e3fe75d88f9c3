#include "txnlist/edit_commands.h"

#include <algorithm>
#include <memory>
#include <set>

#include "core/state.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "services/system.h"
#include "txnlist/adjustments_log.h"
#include "txnlist/cell_edit.h"
#include "txnlist/delete_rows.h"
#include "txnlist/list_model.h"
#include "txnlist/list_print.h"
#include "txnlist/list_save.h"
#include "txnlist/list_window.h"
#include "txnlist/move_rows.h"
#include "txnlist/open_row.h"

namespace txnlist {

namespace {

constexpr int kIndColumn = 35;

struct ListEditing {
  ListEditing(DataList& w, services::System& sys)
      : trading(sys, w.SS1,
                {[&w] { return w.editable(); }, [&w] { return w.normalRowHeight(); },
                 [&w] { w.MarkListChanged(); },
                 [&w, this](int row, const std::vector<int>& cols) {
                   for (int c : cols) w.MarkChanged(ListKind::Trading, row, c);
                   // A class typed into the Ind cell is named at once, never the one it held.
                   if (std::find(cols.begin(), cols.end(), kIndColumn) != cols.end())
                     classes.show(row, kIndColumn);
                 }}),
        classes(sys, w.SS1, w.Combo1) {}
  TradingCellEditing trading;
  IndustryClassBox classes;
};

}  // namespace

void AttachListEditing(DataList& w, services::System& sys) {
  auto editing = std::make_shared<ListEditing>(w, sys);
  core::State& s = sys.state;

  editing->classes.fill();

  w.SS1.CellRightClick = [&w, &sys](int row, int col) {
    if (!w.editable() || row == 0 || col <= 1) return;
    w.SS1.setRow(row);
    w.SS1.SetActiveCell(row, col);
    w.PopupMenu(w.dlEdit);
  };

  w.dldelete.Click = [&w, &sys, editing] {
    if (!w.editable()) return;
    const ListKind kind = w.shownList();
    if (!DeleteRows(sys.app, w.grid(kind), kind)) return;
    w.MarkListChanged();
    w.Refresh(kind);
  };

  w.dlMoveTrans.Click = [&w, &sys, &s, editing] {
    if (!w.editable() || !w.belonging()) return;
    // The rows leave the open portfolio's file through the selection's own file names: with
    // another portfolio selected since, they would be taken out of that one's file.
    if (const std::string why = w.belonging()->unselected(sys); !why.empty()) {
      sys.app.MsgBox(why + s.CrLf + "No transactions were moved.", ui::vbOKOnly,
                     "Move Transaction/s");
      return;
    }
    const ListKind kind = w.shownList();
    ui::Grid& g = w.grid(kind);
    ListModel& m = w.model(kind);
    // The records of the list as last saved that the moved rows were read from: the open
    // portfolio's file loses those and nothing else, so edits not yet saved stay unsaved.
    std::set<std::int64_t> gone;
    MoveHooks hooks;
    hooks.recordOf = [&g, &m](int row) { return RecordFromRow(g, row, m); };
    hooks.sourceWithout = [&g, &m, &s, &gone, kind](RowSpan span) {
      for (int r = span.first; r <= span.last; ++r)
        if (const std::int64_t saved = m.savedRecord(ItemOf(g, r))) gone.insert(saved);
      std::vector<files::FileBytes> source;
      if (!gone.empty())
        source.push_back({s.PortfolioDataFolder +
                              (kind == ListKind::Trading ? s.EquityFileName : s.DividendFileName),
                          m.savedWithout(gone)});
      return source;
    };
    hooks.sourceWas = [&m] { return std::optional(core::NoteRead(m.savedWithout({}))); };
    hooks.moved = [&m, &gone](RowSpan) { m.forgetSaved(gone); };
    if (!RelocateRows(sys, g, kind, hooks)) return;
    // As the keystroke the move ends with would, once the move has returned.
    w.Refresh(kind);
  };

  w.dlEditTrans.Click = [&w, &sys, editing] {
    if (!w.editable()) return;
    const ListKind kind = w.shownList();
    OpenRowHooks hooks;
    hooks.cellsChanged = [&w, kind](int row, const std::vector<int>& cols) {
      for (int c : cols) w.MarkChanged(kind, row, c);
    };
    hooks.saveLists = [&w](RowEditOutcome outcome) { w.SaveAfterEdit(std::move(outcome)); };
    hooks.listFiles = [&w, &sys] {
      const services::Belonging* belongs = w.belonging();
      if (!belongs) return ListFiles{};
      const services::Belonging::Target t = belongs->target(sys);
      return ListFiles{t.folder, t.portfolio, belongs};
    };
    OpenRowInEditor(sys, w.grid(kind), kind, w.rowEditor(), hooks);
  };

  w.dlPrint.Click = [&w, &s, editing] {
    const ListFilter& f = w.filter();
    PrintList(s.CurrentPortfolio, {f.allTransactions, f.startText, f.endText},
              w.grid(w.shownList()), w.shownList());
  };
  w.mnuPntAdj.Click = [&w, &sys, editing] { PrintAdjustments(sys, w.adjustmentLog()); };
  w.dlShowAdjs.Click = [&w, &sys, editing] { ShowAdjustments(sys, w.adjustmentLog()); };
}

}  // namespace txnlist
