/*
 * Registers the windows TLType, TranCode and DataList with the system by name, each with a factory
 * that builds a new one when called. The factories hold `sys` by reference, so it must outlive
 * them.
 */
#include "txnlist/windows.h"

#include <memory>

#include "services/sizing.h"
#include "services/system.h"
#include "txnlist/chooser.h"
#include "txnlist/edit_commands.h"
#include "txnlist/list_window.h"

namespace txnlist {

void DefineTxnListWindows(services::System& sys, RowEditor editor) {
  sys.define<TLType>({.name = TLType::kName, .task = {}, .sizing = {}},
                     [&sys] { return std::make_unique<TLType>(sys); });
  sys.define<TranCode>({.name = TranCode::kName, .task = {}, .sizing = {}},
                       [&sys] { return std::make_unique<TranCode>(sys); });
  sys.define<DataList>({.name = DataList::kName,
                        .task = DataList::kName,
                        .sizing = {services::fillRoom(), services::fullGrid("SS1"),
                                   services::stretch("SS2", -1, "SS1")}},
                       [&sys, editor] {
                         // `editor` is captured by value because the factory can run after
                         // DefineTxnListWindows has returned. Editing is attached to a finished
                         // window, before it is handed over.
                         auto w = std::make_unique<DataList>(sys, editor);
                         // The parts of the editor that attach to the window's menus and
                         // grids join here.
                         AttachListEditing(*w, sys);
                         return w;
                       });
}

}  // namespace txnlist
