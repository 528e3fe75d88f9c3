// Script commands for spreadsheet grid cells.
#include <sstream>

#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "platform/ui/input.h"
#include "scenario/engine.h"

namespace scenario {

void addCellCommands(Engine& engine) {
  auto gridOf = [](Engine& e, const std::string& target) -> ui::Grid& {
    ui::Control& c = e.control(target);
    if (c.kind() != ui::Kind::Grid) e.fail(target + " is not a grid");
    return static_cast<ui::Grid&>(c);
  };
  // cell Form.SS1 ROW COL click|dblclick|rightclick|edit "text"|type "text"|drag ROW2 COL2
  engine.addCommand("cell", [gridOf](Engine& e, const Line& l) {
    if (l.args.size() < 4)
      e.fail("usage: cell Form.Grid ROW COL click|dblclick|rightclick|edit \"text\"|type \"text\"");
    ui::Grid& g = gridOf(e, l.args[0]);
    int row = std::stoi(l.args[1]);
    int col = std::stoi(l.args[2]);
    const std::string& what = l.args[3];
    ui::input::focus(g);
    ui::Application::UserEvent event(e.app());
    if (what == "click") g.clickCell(row, col);
    else if (what == "dblclick") g.doubleClickCell(row, col);
    else if (what == "rightclick") g.rightClickCell(row, col);
    else if (what == "edit" && l.args.size() > 4) {
      if (!g.editCell(row, col, Engine::bytes(l.args[4])))
        e.fail("the edit of cell " + l.args[1] + "," + l.args[2] + " was refused");
    } else if (what == "drag" && l.args.size() > 5) {
      g.selectCells(row, col, std::stoi(l.args[4]), std::stoi(l.args[5]));
    } else if (what == "type" && l.args.size() > 4) {
      g.clickCell(row, col);
      g.typeText(Engine::bytes(l.args[4]));
    } else {
      e.fail("unknown cell action " + what);
    }
  });
  // expectcell Form.SS1 ROW COL "text"
  engine.addCommand("expectcell", [gridOf](Engine& e, const Line& l) {
    if (l.args.size() < 4) e.fail("usage: expectcell Form.Grid ROW COL \"text\"");
    ui::Grid& g = gridOf(e, l.args[0]);
    const std::string& seen = g.textRC(std::stoi(l.args[1]), std::stoi(l.args[2]));
    if (seen != Engine::bytes(l.args[3]))
      e.fail("cell " + l.args[1] + "," + l.args[2] + " is " + quote(seen) + ", expected " +
             quote(Engine::bytes(l.args[3])));
  });
  // expectalign Form.SS1 ROW COL general|left|centre|right|across: a cell's horizontal
  // alignment
  engine.addCommand("expectalign", [gridOf](Engine& e, const Line& l) {
    if (l.args.size() < 4) e.fail("usage: expectalign Form.Grid ROW COL left|centre|right|...");
    const ui::Grid& g = gridOf(e, l.args[0]);
    static const char* const names[] = {"", "general", "left", "centre", "right", "", "", "across"};
    const int align = g.cellStyle(std::stoi(l.args[1]), std::stoi(l.args[2])).hAlign;
    const std::string seen = align >= 1 && align <= 7 && *names[align] ? names[align]
                                                                       : std::to_string(align);
    if (seen != l.args[3])
      e.fail("cell " + l.args[1] + "," + l.args[2] + " is aligned " + seen + ", expected " +
             l.args[3]);
  });
  // expectstyle Form.SS1 ROW COL "FONT" SIZE plain|bold|italic|bolditalic COLOR H V: the font
  // a cell is drawn in (the sheet's default where it has none of its own), its text colour and
  // its horizontal and vertical alignment (the grid's numbers: 3 and 2 centre).
  engine.addCommand("expectstyle", [gridOf](Engine& e, const Line& l) {
    if (l.args.size() != 9)
      e.fail(
          "usage: expectstyle Form.Grid ROW COL \"FONT\" SIZE plain|bold|italic|bolditalic "
          "COLOR H V");
    const ui::Grid& g = gridOf(e, l.args[0]);
    const int row = std::stoi(l.args[1]), col = std::stoi(l.args[2]);
    const ui::CellStyle& s = g.cellStyle(row, col);
    // What the view draws: the cell's own font or the sheet's, and the cell's colour either way.
    const ui::Font f = g.cellFont(row, col);
    std::string weight = f.bold && f.italic ? "bolditalic"
                         : f.bold           ? "bold"
                         : f.italic         ? "italic"
                                            : "plain";
    if (f.underline) weight += "+underline";
    if (f.strikethrough) weight += "+strikeout";
    std::ostringstream size;
    size << f.size;
    const std::string seen = f.name + " " + size.str() + " " + weight + " " +
                             std::to_string(g.cellColor(row, col)) + " " +
                             std::to_string(s.hAlign) + " " + std::to_string(s.vAlign);
    const std::string wanted = Engine::bytes(l.args[3]) + " " + l.args[4] + " " + l.args[5] + " " +
                               l.args[6] + " " + l.args[7] + " " + l.args[8];
    if (seen != wanted)
      e.fail("cell " + l.args[1] + "," + l.args[2] + " is drawn " + quote(seen) + ", expected " +
             quote(wanted));
  });
  // expectrow Form.SS1 ROW [COL]: the row a window put the grid on, and with COL the column
  engine.addCommand("expectrow", [gridOf](Engine& e, const Line& l) {
    if (l.args.size() < 2) e.fail("usage: expectrow Form.Grid ROW [COL]");
    const ui::Grid& g = gridOf(e, l.args[0]);
    if (g.row() != std::stoi(l.args[1]))
      e.fail("the active row is " + std::to_string(g.row()) + ", expected " + l.args[1]);
    if (l.args.size() > 2 && g.col() != std::stoi(l.args[2]))
      e.fail("the active column is " + std::to_string(g.col()) + ", expected " + l.args[2]);
  });
}

}  // namespace scenario
