#pragma once
// The spreadsheet grid (`SS1`, `SS2`, ...): a sheet of text cells addressed by row and column
// from 1, with an active cell, one selected block, column and row heading strips (row 0 and
// column 0), per-cell fonts, colours, alignment, borders and fills, row heights, column widths,
// in-cell editing, cell events, printing through ui::Printer and saving as a workbook.
//
// Rules a window author must know:
// - Every value goes in and out as text, exactly as written: the grid never reformats a text
//   (a number format set with setSelectionFormat() is kept for the workbook only).
// - MaxRow and MaxCol are the size of the sheet. Lowering one drops the cells beyond; raising
//   it adds empty cells. A MaxRow of 0 leaves the headings alone: no cell to edit or move to. Writing a cell beyond them grows the sheet to hold it. Columns stop at
//   256 and rows at 1,048,576 (what a workbook can hold); beyond is error 5.
// - Styling works on the selection: SetSelection(r1, c1, r2, c2) (a c2 of 256 or more, or of
//   -1 with c1 -1, means up to the last column; an r2 of -1 means r1; an r1 of -1 means all
//   rows) and then SetFont, SetAlignment, SetBorder, SetFillPattern or the Selection...
//   properties. After SelectHeadings(corner, rows, cols) with any True, those calls style the
//   named heading strips instead, until the next SetSelection or SelectHeadings(F, F, F).
// - SetSelection makes the block's top-left cell the active cell. Setting row()/col() moves
//   the active cell and leaves the selection as it is; SetActiveCell selects the cell alone.
//   selEndRow() never reads -1 here (the windows' "-1 means the start row" rule is harmless).
// - Events fire for a person's actions (the view and the tests call clickCell, keyDown,
//   editCell...), never for code that changes the sheet; SelectionChange fires only when a
//   person's action changed the selection or the active cell.
// - Row heights are twips. A row whose height was never set has the height of its largest
//   font (font size x 25 twips, rounded); a set height is kept exactly as set, whatever the
//   fonts. rowHeight(0) is the heading strip's height.
// - Column widths: colWidth() is in the grid's own unit, 1/256 of a character, where a
//   character is 120 twips; so twips = units x 15 / 32 and units = twips x 32 / 15, both
//   rounded to the nearest whole number. The default width is 9 characters (2304, 1080 twips).
// - A cell's font is the sheet's default font (SetDefaultFont) until SetFont gives it its own.
//   SetFont with an empty name keeps each cell's font name, and a size of 0 or less keeps its
//   size; the colour is R + 256 G + 65536 B and black (0) by default.
// - Sorting (SortRange): only the cells of the block's columns move (texts and styles); row
//   heights stay with their row numbers. A key is a sheet column number, positive for
//   ascending and negative for descending order. Texts that read as numbers (gridNumber)
//   compare as numbers and come before other texts; other texts compare without regard to
//   case; empty (or blank) cells come last in either direction; rows that compare equal keep
//   their order.
// - DeleteRange(r1, c1, r2, c2, 3) removes rows r1..r2 whole (texts, styles and heights) and
//   moves the rows below up; MaxRow does not change (the caller lowers it), the freed rows at
//   the bottom are empty. Only shift 3 is offered.
// - ClearRange how: 1 texts and styles, 2 styles only, 3 texts only; heights and widths stay.
// - In-cell editing: StartCellEdit fires EditStart(text, cancel) (cancel refuses the edit);
//   FinishCellEdit fires EditEnd(text, cancel): the handler may replace the text, or cancel,
//   which keeps the edit open with the typed text; then the text is stored and AfterEdit and
//   AfterChange fire. Escape (CancelCellEdit) drops the edit without events.
// - A double click fires CellDoubleClick and starts no edit; a right click fires
//   CellRightClick and leaves the selection as it is (the window moves it if it wants).
// - Keys (keyDown): GridKeyPress(key) fires first, with the key code (9 Tab, 13 Enter, 27 Esc,
//   37..40 arrows), also during an edit; a handler may set the key to 0 to swallow it. Then the
//   grid acts, unless the handler moved the active cell: during an edit Enter finishes it, Tab
//   finishes it and moves right, Escape cancels it, arrows finish it and move only when the
//   edit was started with arrowsExit; outside an edit arrows and Tab move the active cell.
//   Tab past a row's last column goes to the next row's first column; Tab in a row with no
//   text, or past the last row's last column, leaves the grid for the window's next control
//   (Shift+Tab: back to the row above, and out before the first cell). Home and End go to the row's first and last
//   column (with Ctrl, of the first and last row).
//   GridKeyUp(key, shift) fires from keyUp.
// - Printing: see the print settings below; PrintSheet(True) asks the printer's print dialog
//   (a cancel prints nothing and raises nothing); with no printer error 482 is raised.
// - Write(path, 4) saves the sheet as an .xlsx workbook (any other type is error 5); a failure
//   raises rt::Error 75 (or 76 for a missing folder) and leaves an existing file untouched.
#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/runtime/memory.h"
#include "platform/ui/control.h"

namespace ui {

class Printer;

// Reads a cell text as a number: blanks around it, an optional sign, digits with optional
// thousands commas (in groups of three), an optional decimal part; "(1,234.50)" is negative.
bool gridNumber(std::string_view text, double& value);

// The look of a cell or of a heading strip.
struct CellStyle {
  bool hasFont = false;  // false: the sheet's default font, in black
  Font font;
  Color color = 0;
  int hAlign = 1;  // 1 general, 2 left, 3 centre, 4 right, 7 centred across the block
  int vAlign = 3;  // 1 top, 2 centre, 3 bottom
  bool wrap = false;
  std::array<int, 4> border{};  // left, right, top, bottom: 0 none, 1 thin, ...
  std::array<Color, 4> borderColor{};
  int fillPattern = 0;  // 0 none, 1 solid
  Color fillForeground = 0;
  Color fillBackground = rgb(255, 255, 255);
  std::string numberFormat;  // kept for the workbook
  bool operator==(const CellStyle&) const = default;
};

// What changed, for a view that redraws only that. Rows and columns are inclusive; a value of
// 0 in row1/col1 with -1 in row2/col2 means "to the end".
struct GridChange {
  enum What {
    Cells,      // texts or styles of the block
    Rows,       // rows from row1 down moved (delete, sort) or changed height
    Columns,    // widths or hidden state of columns col1..col2
    Size,       // MaxRow or MaxCol
    Headings,   // heading texts, heights or styles
    Selection,  // selection or active cell
    Edit,       // an in-cell edit started, its text changed, or it ended
    View,       // scale, grid lines, fixed rows and columns, top row, heading strips shown
    All         // everything (Refresh, or Repaint switched back on)
  };
  What what;
  int row1 = 0, col1 = 0, row2 = -1, col2 = -1;
};

class GridListener {
 public:
  virtual ~GridListener() = default;
  virtual void gridChanged(const GridChange& change) = 0;
  // The grid is being destroyed: the listener lets go of it (it is still whole while told).
  virtual void gridGone() {}
};

class Grid : public Control {
 public:
  static constexpr int kMaxCols = 256;
  static constexpr int kMaxRows = 1048576;
  // Key codes the grid knows.
  enum : int {
    KeyTab = 9,
    KeyEnter = 13,
    KeyEscape = 27,
    KeyEnd = 35,
    KeyHome = 36,
    KeyLeft = 37,
    KeyUp = 38,
    KeyRight = 39,
    KeyDown = 40,
    KeyDelete = 46
  };

  Grid(Form& form, std::string name, int index = -1);
  ~Grid() override;

  void setGridListener(GridListener* l) {
    gridListener_ = l;
    cellsTold_ = rowsTold_ = false;
    moreCells_.reset();
    moreRowsFrom_ = 0;
  }
  // The listener is about to apply its notices: it is told the cells and rows changed since
  // the first of each it heard of, and the next change tells it and the window again. Until
  // then cells written and rows sized one after another (a report filling its sheet) are
  // gathered here, one block of cells and one first row, rather than told one by one.
  void noticesTaken();

  // ---- size and cells
  int maxRow() const { return maxRow_; }
  void setMaxRow(int n);
  int maxCol() const { return maxCol_; }
  void setMaxCol(int n);
  // A sheet about to be filled down to about `rows` rows: each column makes room for them at
  // its first text rather than growing as it goes. Only a hint; rows beyond still fit.
  void reserveRows(int rows) { rowsHint_ = rows < 0 ? 0 : (rows > kMaxRows ? kMaxRows : rows); }
  std::string textRC(int row, int col) const { return std::string(textView(row, col)); }
  // The same text without a copy; it holds until the sheet next changes.
  std::string_view textView(int row, int col) const;
  void setTextRC(int row, int col, std::string_view text);
  // A block of texts at once, as setTextRC gives each in turn: texts[i * cols + j] goes to row
  // r1 + i, column c1 + j. The sheet holds its texts a column at a time, and so the block is
  // stored: a list filled row by row stores whole runs of rows this way.
  void setTexts(int r1, int c1, int rows, int cols, const std::string_view* texts);
  std::string cellText() const { return textRC(row_, col_); }
  void setCellText(std::string text) { setTextRC(row_, col_, std::move(text)); }

  // ---- headings
  // The heading of a column: the text set, else the column's letters (A, B, ..., IV).
  std::string colText(int col) const;
  void setColText(int col, std::string text);
  const std::string& cornerText() const { return cornerText_; }
  void setCornerText(std::string text);
  // The heading of a row: the text set, else the row's number. Texts go with their rows when
  // rows are deleted, and are dropped with the rows cut off by a smaller MaxRow.
  std::string rowText(int row) const;
  void setRowText(int row, std::string text);
  // Every row back to its number.
  void clearRowTexts();
  static std::string columnLetters(int col);
  bool showColHeading() const { return showColHeading_; }
  void setShowColHeading(bool s);
  bool showRowHeading() const { return showRowHeading_; }
  void setShowRowHeading(bool s);
  int headingHeight() const;
  void setHeadingHeight(int twips);
  // Width of the row-heading strip, twips (0 when hidden).
  int rowHeadingWidth() const;

  // ---- active cell and selection
  int row() const { return row_; }
  void setRow(int r);
  int col() const { return col_; }
  void setCol(int c);
  void SetActiveCell(int row, int col);
  void ShowActiveCell();
  void SetSelection(int r1, int c1, int r2, int c2);
  int selStartRow() const { return sel_.r1; }
  int selEndRow() const { return sel_.r2; }
  int selStartCol() const { return sel_.c1; }
  int selEndCol() const { return sel_.c2; }
  void SelectHeadings(bool corner, bool rowHeadings, bool colHeadings);
  bool allowSelections() const { return allowSelections_; }
  void setAllowSelections(bool a) { allowSelections_ = a; }
  int showSelections() const { return showSelections_; }
  void setShowSelections(int s);

  // ---- look
  void SetDefaultFont(const std::string& name, double size);
  const Font& defaultFont() const { return defaultFont_; }
  void SetFont(const std::string& name, double size, bool bold, bool italic, bool underline,
               bool strikeout, Color color, bool outline = false, bool shadow = false);
  // The font of the active cell (or of the first selected heading strip).
  void GetFont(std::string& name, double& size, bool& bold, bool& italic, bool& underline,
               bool& strikeout, Color& color, bool& outline, bool& shadow) const;
  bool selectionFontBold() const;
  void setSelectionFontBold(bool bold);
  Color selectionFontColor() const;
  void setSelectionFontColor(Color color);
  std::string selectionFormat() const;
  void setSelectionFormat(std::string format);
  void SetAlignment(int horizontal, bool wrap, int vertical, int orientation = 0);
  // Line styles (-1 leaves that side as it is, 0 none, 1 thin, 2 medium, ...): the outline
  // around the block, then the left, right, top and bottom edges of every cell; shade is
  // accepted and has no effect; then the five colours in the same order.
  void SetBorder(int outline, int left, int right, int top, int bottom, int shade,
                 Color outlineColor, Color leftColor, Color rightColor, Color topColor,
                 Color bottomColor);
  void SetFillPattern(int pattern, Color foreground, Color background);
  const CellStyle& cellStyle(int row, int col) const;
  // The font a cell is drawn in, and its colour.
  Font cellFont(int row, int col) const;
  Color cellColor(int row, int col) const;
  const CellStyle& cornerStyle() const { return styles_[cornerStyle_]; }
  const CellStyle& rowHeadingStyle() const { return styles_[rowHeadStyle_]; }
  const CellStyle& colHeadingStyle() const { return styles_[colHeadStyle_]; }

  // ---- rows and columns
  int rowHeight(int row) const;
  // Every row's height at once, as runs: each holds from its row down to the next run's row
  // (the last one to MaxRow). Worked out once after a change, so a view can size its rows
  // without asking row by row.
  struct HeightRun {
    int row;
    int twips;
  };
  const std::vector<HeightRun>& rowHeightRuns() const;
  void setRowHeight(int row, int twips);
  bool rowHeightSet(int row) const;
  void SetRowHeight(int r1, int r2, int twips, bool defaultHeight = false);
  // Sets each row's height to fit the lines of its texts in columns c1..c2.
  void SetRowHeightAuto(int r1, int c1, int r2, int c2, bool flag = false);
  static int twipsFromWidth(int units);
  static int widthFromTwips(int twips);
  int colWidth(int col) const;
  void setColWidth(int col, int units);
  int colWidthTwips(int col) const { return twipsFromWidth(colWidth(col)); }
  void setColWidthTwips(int col, int twips) { setColWidth(col, widthFromTwips(twips)); }
  void SetColWidth(int c1, int c2, int units, bool flag = false);
  void SetColWidthLong(int c1, int c2, int units, bool flag = false) {
    SetColWidth(c1, c2, units, flag);
  }
  void SetColWidthTwips(int c1, int c2, int twips, bool flag = false) {
    SetColWidth(c1, c2, widthFromTwips(twips), flag);
  }
  // The width the columns have to show in, twips: the grid's width less its frame, its row
  // headings and a vertical scroll bar.
  int columnRoom() const;
  // Columns c1..c2 that add up to more than the room are narrowed together, each in proportion,
  // so that a grid laid out as shares of its window's width shows them whole, none scrolled out
  // of view. Returns the factor the widths were taken by (1 when they fitted).
  double FitColWidthsToRoom(int c1, int c2);
  // Fits the widths of columns c1..c2 to the texts of rows r1..r2 (r1 of 0 or -1 also fits
  // the heading texts); a column with no text there keeps its width. A text drawn across the
  // empty cells beside it is left out: one centred across a block that goes on into the next
  // column, one running on to the right alone in its row (a title or a heading), or a right-
  // aligned label that starts its row (it runs back); unless the column holds nothing else.
  void SetColWidthAuto(int r1, int c1, int r2, int c2, bool flag = false);
  bool colHidden(int col) const;
  void setColHidden(int col, bool hidden);
  void SetColHidden(int c1, int c2, bool hidden);

  // ---- view
  int fixedRows() const { return fixedRows_; }
  void setFixedRows(int n);
  int fixedCols() const { return fixedCols_; }
  void setFixedCols(int n);
  int fixedCol() const { return fixedCol_; }  // the first frozen column
  void setFixedCol(int c);
  int topRow() const { return topRow_; }
  void setTopRow(int r);
  int leftCol() const { return leftCol_; }
  void setLeftCol(int c);
  bool gridLinesVisible() const { return gridLines_; }
  void setGridLinesVisible(bool v);
  bool allowResize() const { return allowResize_; }
  void setAllowResize(bool a) { allowResize_ = a; }
  int viewScale() const { return viewScale_; }
  void setViewScale(int percent);  // 10..400, else error 380
  bool showHScrollBar() const { return showHScroll_; }
  void setShowHScrollBar(bool s) {
    showHScroll_ = s;
    changed({GridChange::View});
  }
  bool showVScrollBar() const { return showVScroll_; }
  void setShowVScrollBar(bool s) {
    showVScroll_ = s;
    changed({GridChange::View});
  }
  int mousePointer() const { return mousePointer_; }
  void setMousePointer(int p);
  int sheetMode() const { return sheetMode_; }
  void setSheetMode(int m) { sheetMode_ = m; }
  // While false, change notices are held back; switching it on sends one notice of all.
  bool repaint() const { return repaint_; }
  void setRepaint(bool r);
  void Refresh();

  // ---- editing
  bool allowInCellEditing() const { return allowInCellEditing_; }
  void setAllowInCellEditing(bool a) { allowInCellEditing_ = a; }
  bool editPermissions() const { return editPermissions_; }
  void setEditPermissions(bool e) { editPermissions_ = e; }
  // Starts editing the active cell: clear empties the text; arrowsExit lets the arrow keys end
  // the edit. Returns false when EditStart refused it.
  bool StartCellEdit(bool clear = false, bool inCellFocus = true, bool arrowsExit = false);
  // Ends the edit, storing the text. Returns false when EditEnd cancelled (still editing).
  bool FinishCellEdit();
  void CancelCellEdit();
  bool editing() const { return editing_; }
  int editRow() const { return editRow_; }
  int editCol() const { return editCol_; }
  const std::string& editText() const { return editText_; }
  void setEditText(std::string text);
  // The cell editor's selection: an edit that keeps the cell's text starts with the caret
  // after it; Ctrl+A selects it all, and what is typed then replaces it; a caret key (arrows,
  // Home, End) or a retyped text drops the selection. (An edit started by typing on a cell
  // starts empty: what is typed replaces the cell.)
  bool editTextSelected() const { return editSelected_; }
  void selectEditText(bool all);
  // Enter that ends an edit moves the active cell a row down, as the price lists' sheet does;
  // other grids stay on the cell.
  bool enterMovesDown() const { return enterMovesDown_; }
  void setEnterMovesDown(bool m) { enterMovesDown_ = m; }

  // ---- block operations
  void ClearRange(int r1, int c1, int r2, int c2, int how);
  void DeleteRange(int r1, int c1, int r2, int c2, int shift);
  void SortRange(int r1, int c1, int r2, int c2, bool byRows, int key1, int key2 = 0, int key3 = 0);

  // ---- what a person does (called by the view, the scenario runner and tests)
  // A click on a cell; row 0 is the column-heading strip (selects the column), column 0 the
  // row-heading strip (selects the row). An open edit is finished first; if that is refused
  // the click does nothing.
  void clickCell(int row, int col);
  void doubleClickCell(int row, int col);
  void rightClickCell(int row, int col);
  // Drags a selection from (r1, c1) to (r2, c2); the active cell goes to (r1, c1).
  void selectCells(int r1, int c1, int r2, int c2);
  void keyDown(int keyCode, int shift = 0);
  void keyUp(int keyCode, int shift = 0);
  // Types text: into the open edit, or, where typing is allowed, into a new edit of the active
  // cell that replaces its text.
  void typeText(std::string_view text);
  // Keys the form routes to the grid when it has the focus: Enter and Esc work the open edit,
  // other characters type into the active cell, keys without a character move it.
  void handleChar(int ascii) override;
  void handleKey(int keyCode, int shift) override;
  // Enter starts, ends or moves past an edit, the window's own key handler first: a Default
  // button beside the grid is not pressed by it.
  bool answersEnter() const override { return true; }
  // Pointer position in twips from the form's top-left corner.
  void mouseMove(int button, int shift, double x, double y);
  // Selects the cell, starts an edit (EditStart may refuse), replaces its text and finishes
  // the edit. Returns true when the text was stored.
  bool editCell(int row, int col, std::string text);

  // ---- events (named as the windows name them)
  Event<int, int> CellClick{formSlot()};
  Event<int, int> CellDoubleClick{formSlot()};
  Event<int, int> CellRightClick{formSlot()};
  Event<> SelectionChange{formSlot()};
  Event<std::string&, bool&> EditStart{formSlot()};
  Event<std::string&, bool&> EditEnd{formSlot()};
  Event<> AfterEdit{formSlot()};
  Event<> AfterChange{formSlot()};
  Event<int&> GridKeyPress{formSlot()};
  Event<int, int> GridKeyUp{formSlot()};
  Event<int, int, double, double> GridMouseMove{formSlot()};

  // ---- printing
  // Header and footer texts take these codes: &L, &C, &R start the left, centre and right
  // section (text before any of them is centred); &B, &I, &U, &S switch bold, italic,
  // underline and strikeout on or off; &nn sets the size in points; &D the date (dd/mm/yyyy),
  // &T the time (hh:mm), &P the page number, &N the number of pages, && one &. A CR LF starts
  // a new line. The header's lines go down from the header margin, the footer's lines end at
  // the footer margin.
  const std::string& printHeader() const { return printHeader_; }
  void setPrintHeader(std::string h) { printHeader_ = std::move(h); }
  const std::string& printFooter() const { return printFooter_; }
  void setPrintFooter(std::string f) { printFooter_ = std::move(f); }
  // Margins in inches from the paper's edges (defaults 0.75 left and right, 1 top and bottom,
  // 0.5 for the header and footer).
  double printLeftMargin() const { return margins_[0]; }
  void setPrintLeftMargin(double in) { margins_[0] = in; }
  double printRightMargin() const { return margins_[1]; }
  void setPrintRightMargin(double in) { margins_[1] = in; }
  double printTopMargin() const { return margins_[2]; }
  void setPrintTopMargin(double in) { margins_[2] = in; }
  double printBottomMargin() const { return margins_[3]; }
  void setPrintBottomMargin(double in) { margins_[3] = in; }
  double printHeaderMargin() const { return margins_[4]; }
  void setPrintHeaderMargin(double in) { margins_[4] = in; }
  double printFooterMargin() const { return margins_[5]; }
  void setPrintFooterMargin(double in) { margins_[5] = in; }
  bool printGridLines() const { return printGridLines_; }
  void setPrintGridLines(bool p) { printGridLines_ = p; }
  bool printLandscape() const { return printLandscape_; }
  void setPrintLandscape(bool l) { printLandscape_ = l; }
  bool printRowHeading() const { return printRowHeading_; }
  void setPrintRowHeading(bool p) { printRowHeading_ = p; }
  bool printColHeading() const { return printColHeading_; }
  void setPrintColHeading(bool p) { printColHeading_ = p; }
  // False (the default): columns wider than the page are shrunk to fit its width. True: they
  // run on over further pages, printed down and then across.
  bool printWideReport() const { return printWideReport_; }
  void setPrintWideReport(bool w) { printWideReport_ = w; }
  // The scale in percent (10..400); the fit-to-pages values are kept and not used.
  void SetPrintScale(int percent, bool fitToPage = true, int vPages = 100, int hPages = 100);
  int printScale() const { return printScale_; }
  // The print area: the selected block (all rows and columns until set).
  void PrintAreaFromSelection();
  // The rows repeated at the top of every page: the selected rows, or, after SelectHeadings
  // with the column headings, only the heading strip (which then prints on every page even
  // with printColHeading false).
  void PrintTitlesFromSelection();
  int printAreaRow1() const { return area_.r1; }
  int printAreaRow2() const { return area_.r2; }
  int printTitleRow1() const { return titles_.r1; }
  int printTitleRow2() const { return titles_.r2; }
  void PrintSheet(bool showDialog);
  void PrintSheetDirect() { PrintSheet(false); }
  // Prints on the given printer, as PrintSheet does after its dialog.
  void printTo(Printer& printer);
  // The clock that &D and &T read (by default the program's today and the computer's time of
  // day); tests of the time set a fixed one.
  static void setClock(std::function<std::tm()> now);

  // ---- saving
  void Write(const std::string& path, int fileType);

 private:
  // A cell's text: up to kInline bytes in the slot itself, a longer one in its column's arena.
  static constexpr int kInline = 11;
  struct Slot {
    unsigned char bytes[12];  // [0] the length, or kLong; then the text, or length and offset
  };
  // The memory of a column's slots. A sheet of many rows is often made again soon after one
  // went (a report shown anew): large blocks of a sheet that goes are kept for the next (see
  // grid.cpp), since memory new to the process costs more to touch than the filling itself.
  struct SlotAllocator {
    using value_type = Slot;
    template <class U>
    struct rebind {
      using other = std::conditional_t<std::is_same_v<U, Slot>, SlotAllocator, std::allocator<U>>;
    };
    SlotAllocator() = default;
    Slot* allocate(std::size_t n);
    void deallocate(Slot* p, std::size_t n) noexcept;
    bool operator==(const SlotAllocator&) const noexcept { return true; }
  };
  using Slots = std::vector<Slot, SlotAllocator>;
  static constexpr unsigned char kLong = 0xFF;
  // Styles of a column, as runs of rows: a run holds from its first row down to the next run's
  // first row; rows before the first run, and every row of a column without runs, are plain.
  struct StyleRun {
    int first;
    std::uint32_t style;
  };
  // One column of the sheet. Rows below the last one written have no slot and are empty; rows
  // below MaxRow are always plain, so a sheet that grows shows new rows empty and plain.
  struct Column {
    Slots texts;  // texts[r - 1]
    std::basic_string<char, std::char_traits<char>, rt::BulkAllocator<char>> arena;
    std::size_t garbage = 0;  // arena bytes no slot points at any more
    std::vector<StyleRun> runs;
  };
  struct Block {
    int r1 = 1, c1 = 1, r2 = 1, c2 = 1;
  };
  struct StyleHash {
    std::size_t operator()(const CellStyle& s) const;
  };
  friend class GridPrinter;
  friend class GridWorkbook;

  void changed(const GridChange& c);
  void gather(const GridChange& c);
  [[noreturn]] static void invalidCall();
  [[noreturn]] static void invalidValue();
  void checkCell(int row, int col) const;
  // A block as the callers give it: -1 rows or columns meaning all or the first, column 256 the
  // last, corners in either order.
  void widen(int& r1, int& c1, int& r2, int& c2) const;
  // The same, cut to the sheet; false when nothing of it lies on the sheet.
  bool resolve(int& r1, int& c1, int& r2, int& c2) const;
  // Grows the sheet to hold the cell, as writing to it does.
  void growTo(int row, int col);
  static std::string_view slotText(const Column& col, const Slot& s);
  bool spansColumns(int row, int col, std::string_view text, const CellStyle& style) const;
  // Makes the column's slots reach down to row `row` (new ones empty).
  void growColumn(Column& col, int row) const;
  void storeText(Column& col, int row, std::string_view text);
  static void releaseText(Column& col, const Slot& s);
  static void compactArena(Column& col);
  std::uint32_t styleAt(int row, int col) const;
  // Ensures a run starts at row (splitting the one that holds it) and answers its index.
  static std::size_t splitRuns(Column& col, int row);
  // Sets the style of rows a..b of a column to map(old style); merges equal neighbours.
  template <class Map>
  void mapStyles(Column& col, int a, int b, Map map);
  static void mergeRuns(Column& col, std::size_t from, std::size_t to);
  // Drops what lies below row n, keeping the rows below plain.
  static void cutColumn(Column& col, int n);
  Column& column(int col);
  std::uint32_t intern(const CellStyle& s);
  const CellStyle& style(std::uint32_t id) const { return styles_[id]; }
  Font fontOf(const CellStyle& s) const { return s.hasFont ? s.font : defaultFont_; }
  int fontHeight(double size) const;
  // Applies f to the style of every selected cell (or selected heading strip).
  template <class F>
  void styleSelection(F f, const std::string& op = {}, bool byEdges = false);
  void moveActive(int row, int col, bool byPerson);
  void userSelect(const Block& b, int activeRow, int activeCol);

  int maxRow_ = 1, maxCol_ = 1;
  int rowsHint_ = 0;
  std::vector<Column> cols_;           // cols_[c - 1], up to the last column written or styled
  std::vector<std::int16_t> heights_;  // heights_[r - 1], -1 from its fonts; up to the last set
  mutable std::vector<HeightRun> heightRuns_;
  mutable bool heightsStale_ = true;
  std::vector<int> colWidths_;  // per column, -1 default
  std::vector<char> colHidden_;
  std::vector<std::optional<std::string>> colTexts_;
  std::string cornerText_;
  std::vector<std::optional<std::string>> rowTexts_;  // from row 1; empty while none is set
  std::vector<CellStyle> styles_;                     // styles_[0] is the plain style
  std::vector<double> styleSizes_;  // the font size of each style, 0 for the default font
  std::unordered_map<CellStyle, std::uint32_t, StyleHash> styleIndex_;
  // For each styling call made before (named by its arguments): old style and edges -> new.
  std::unordered_map<std::string, std::vector<std::pair<std::uint64_t, std::uint32_t>>> styleOps_;
  std::uint32_t cornerStyle_ = 0, rowHeadStyle_ = 0, colHeadStyle_ = 0;
  Font defaultFont_{"Arial", 10};

  int row_ = 1, col_ = 1;
  Block sel_;
  bool headSel_[3] = {false, false, false};  // corner, row headings, column headings
  bool allowSelections_ = true;
  int showSelections_ = 1;

  int headingHeight_ = -1;
  bool showColHeading_ = true, showRowHeading_ = true;
  int fixedRows_ = 0, fixedCols_ = 0, fixedCol_ = 1;
  int topRow_ = 1, leftCol_ = 1;
  bool gridLines_ = true, allowResize_ = true;
  int viewScale_ = 100;
  bool showHScroll_ = true, showVScroll_ = true;
  int mousePointer_ = 0;
  int sheetMode_ = 0;
  bool repaint_ = true, pending_ = false;
  GridListener* gridListener_ = nullptr;
  // Whether the listener has heard of changed cells, and of changed rows, since it last
  // applied its notices; what changed since is gathered (see noticesTaken).
  bool cellsTold_ = false, rowsTold_ = false;
  std::optional<GridChange> moreCells_;
  int moreRowsFrom_ = 0;

  bool allowInCellEditing_ = true, editPermissions_ = true;
  bool editing_ = false, arrowsExit_ = false;
  bool editSelected_ = false, enterMovesDown_ = false;
  int editRow_ = 0, editCol_ = 0;
  std::string editText_;

  std::string printHeader_, printFooter_;
  double margins_[6] = {0.75, 0.75, 1.0, 1.0, 0.5, 0.5};
  bool printGridLines_ = false, printLandscape_ = false;
  bool printRowHeading_ = false, printColHeading_ = false, printWideReport_ = false;
  int printScale_ = 100;
  bool areaSet_ = false;
  Block area_{0, 0, 0, 0};
  Block titles_{0, 0, 0, 0};  // rows 0..0: no title rows
  bool titleHeadings_ = false;
};

}  // namespace ui
