#pragma once
// Print Graph of the report windows: the last graph picture shown, on one landscape page.
#include <functional>

namespace services {
class System;
}
namespace ui {
struct ChartPicture;
}

namespace reports {

// Prints `picture` at its own size a tenth of the page in from the printable area's top left
// corner, on one landscape page, and puts the printer's orientation back as it was. Without a
// printer nothing happens; without a picture (the graph never shown) the person is told so and
// `showGraph` shows it. A printer failure goes to the error reporter.
void PrintGraph(services::System& sys, const ui::ChartPicture* picture,
                const std::function<void()>& showGraph);

}  // namespace reports
