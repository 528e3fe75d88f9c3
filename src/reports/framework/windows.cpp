/*
 * Registers the shared report dialogs with the System, each under a name spelled like its class
 * and with a factory that makes the window. The definitions differ only in class and name, with
 * task and sizing left empty throughout. Nothing is constructed here by these factories; a window
 * comes into being when its factory is called.
 */
#include "reports/framework/windows.h"

#include <memory>

#include "reports/framework/export.h"
#include "reports/framework/layouts.h"
#include "reports/framework/old_port.h"
#include "reports/framework/page_setup.h"
#include "reports/framework/period_dialogs.h"
#include "reports/framework/pfonts.h"
#include "reports/framework/print_dialog.h"
#include "reports/framework/report_format.h"
#include "reports/framework/single_date.h"
#include "reports/framework/zoom.h"
#include "services/system.h"

namespace reports {

void DefineFrameworkWindows(services::System& sys) {
  // The lambda captures sys by reference and hands it to the new window, so the System must
  // outlive every factory defined here. Each call returns a fresh object, owned by the caller
  // through the unique_ptr.
  sys.define<PFonts>({.name = "PFonts", .task = {}, .sizing = {}},
                     [&sys] { return std::make_unique<PFonts>(sys); });
  sys.define<PrintZerb>({.name = "PrintZerb", .task = {}, .sizing = {}},
                        [&sys] { return std::make_unique<PrintZerb>(sys); });
  sys.define<F1Size>({.name = "F1Size", .task = {}, .sizing = {}},
                     [&sys] { return std::make_unique<F1Size>(sys); });
  sys.define<QELPage>({.name = "QELPage", .task = {}, .sizing = {}},
                      [&sys] { return std::make_unique<QELPage>(sys); });
  sys.define<GetDate>({.name = "GetDate", .task = {}, .sizing = {}},
                      [&sys] { return std::make_unique<GetDate>(sys); });
  sys.define<SelectDate>({.name = "SelectDate", .task = {}, .sizing = {}},
                         [&sys] { return std::make_unique<SelectDate>(sys); });
  sys.define<ReportForm>({.name = "ReportForm", .task = {}, .sizing = {}},
                         [&sys] { return std::make_unique<ReportForm>(sys); });
  sys.define<RFormat>({.name = "RFormat", .task = {}, .sizing = {}},
                      [&sys] { return std::make_unique<RFormat>(sys); });
  // make_unique needs the complete class, so a window added here also needs its header included
  // above.
  sys.define<SaveExl>({.name = "SaveExl", .task = {}, .sizing = {}},
                      [&sys] { return std::make_unique<SaveExl>(sys); });
  sys.define<FinYear>({.name = "FinYear", .task = {}, .sizing = {}},
                      [&sys] { return std::make_unique<FinYear>(sys); });
  sys.define<ReportYear>({.name = "ReportYear", .task = {}, .sizing = {}},
                         [&sys] { return std::make_unique<ReportYear>(sys); });
  sys.define<ReportQtr>({.name = "ReportQtr", .task = {}, .sizing = {}},
                        [&sys] { return std::make_unique<ReportQtr>(sys); });
  sys.define<StatDt>({.name = "StatDt", .task = {}, .sizing = {}},
                     [&sys] { return std::make_unique<StatDt>(sys); });
  sys.define<DateRange>({.name = "DateRange", .task = {}, .sizing = {}},
                        [&sys] { return std::make_unique<DateRange>(sys); });
  // Passes the same System on, so callers of this function need no separate call for these.
  DefineOldPort(sys);
}

}  // namespace reports
