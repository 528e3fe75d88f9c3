/*
 * Registers the report framework's windows with the system, each as a name paired with a function
 * that builds it. Other code can then open a window by its name alone, as AskPriceDate does with
 * "SelectDate" and the broker list with "PrintZerb". Nothing is built directly here; DefineOldPort
 * is given the same system at the end to do its own part.
 */
#include "framework/windows.h"

#include <memory>

#include "framework/export.h"
#include "framework/layouts.h"
#include "framework/old_port.h"
#include "framework/page_setup.h"
#include "framework/period_dialogs.h"
#include "framework/pfonts.h"
#include "framework/print_dialog.h"
#include "framework/report_format.h"
#include "framework/single_date.h"
#include "framework/zoom.h"
#include "services/system.h"

namespace reports {

void DefineFrameworkWindows(services::System& sys) {
  // Every entry follows this pattern: the name equals the class name, and task and sizing keep
  // their default values. A changed name must also be changed wherever it is passed to showModal.
  // The lambda holds sys by reference, so sys must outlive any call to it.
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
  // Called from here so that a caller needs only DefineFrameworkWindows.
  DefineOldPort(sys);
}

}  // namespace reports
