/*
 * Each row of a table of file changes is run under a bound that covers one portfolio, to see
 * whether the change goes through or is refused with OutsideBound. Every row builds its own
 * temporary folder tree, so no row sees files left by another. A refused change must leave the
 * files as they were, and is then made again once the bound is gone, to show that nothing but the
 * bound stood in its way. A second test nests a wide bound inside a narrow one and checks that the
 * narrow one takes effect again.
 */
#include "platform/files/bound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/files/fileops.h"
#include "platform/files/record_file.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "platform/files/text_file.h"

namespace {

using files_test::TempFolder;
using files_test::writeBytes;

// Every file under the folder and its bytes, read without the library.
std::map<std::string, std::string> everything(const std::string& root) {
  std::map<std::string, std::string> all;
  // The iterator does not descend into links to folders by default, so the files of the data
  // folder are listed once and not again under "link".
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    if (e.is_regular_file()) all[e.path().string()] = files_test::readBytes(e.path().string());
  return all;
}

// The data folder the work read (D), the market values folder it read (V), the values folder in
// use now (V2), a data folder it did not read (D2) and a folder of neither role (X).
struct Folders {
  std::string root, D, V, V2, D2, X;
};

TEST(WriteBound, RefusesEveryChangeOutsideItNamingTheFileAndWritingNothing) {
  // The paths exist only once a row's temporary folder does, so each change takes the folders as
  // an argument. A null `refused` selects the branch that expects no exception.
  struct Case {
    const char* what;
    std::function<void(const Folders&)> change;
    const char* refused;  // the file the refusal names; null where the change is made
  };
  const Case cases[] = {
      {"a save of the bound's portfolio",
       [](const Folders& f) { files::writeFileAtomic(f.D + "Growth.Equ", "new"); }, nullptr},
      {"in other letters",
       [](const Folders& f) { files::writeFileAtomic(f.D + "GROWTH.div", "new"); }, nullptr},
      {"through the same folder spelt another way",
       [](const Folders& f) { files::writeFileAtomic(f.root + "/data/../data/Growth.Equ", "new"); },
       nullptr},
      {"through a link to the data folder, in use still",
       [](const Folders& f) {
         // The loop gives the "data" role to D2 before each row; this row hands it back to D while
         // the bound stands, then writes through the link that leads to D.
         files::setFolderRole("data", f.D);
         files::writeFileAtomic(f.root + "link/Growth.Equ", "new");
       },
       nullptr},
      {"a settings file of the data folder",
       [](const Folders& f) { files::writeFileAtomic(f.D + "QEL.ini", "new"); }, nullptr},
      {"a rename within the portfolio",
       [](const Folders& f) { files::renameFile(f.D + "Growth.Opt", f.D + "Growth.Pro"); },
       nullptr},
      {"a deletion of its own file",
       [](const Folders& f) { files::removeFile(f.D + "Growth.Opt"); }, nullptr},
      {"a file of the values folder read",
       [](const Folders& f) { files::writeFileAtomic(f.V + "20Dec26.MV", "new"); }, nullptr},
      {"a portfolio's file of a folder of no role",
       [](const Folders& f) { files::writeFileAtomic(f.X + "Income.Equ", "new"); }, nullptr},
      {"a save of another portfolio",
       [](const Folders& f) { files::writeFileAtomic(f.D + "Income.Equ", "new"); }, "Income.Equ"},
      {"its bank statement",
       [](const Folders& f) { files::writeFileAtomic(f.D + "income.B3", "new"); }, "income.B3"},
      {"its file in a set of several",
       [](const Folders& f) {
         // The first file is within the bound and the second is not. The later comparison expects
         // Growth.Equ still to hold "old", so one refused member must stop the whole set.
         files::AtomicWrites w;
         w.add(f.D + "Growth.Equ", "new");
         w.add(f.D + "Income.Div", "new");
         w.commit();
       },
       "Income.Div"},
      {"a copy over it",
       [](const Folders& f) { files::copyFile(f.D + "Growth.Equ", f.D + "Income.Equ"); },
       "Income.Equ"},
      {"a deletion", [](const Folders& f) { files::removeFile(f.D + "Income.Div"); }, "Income.Div"},
      {"a deletion in a set",
       [](const Folders& f) {
         files::AtomicWrites w;
         w.remove(f.D + "Income.Div");
         w.commit();
       },
       "Income.Div"},
      {"a rename into it",
       [](const Folders& f) { files::renameFile(f.D + "Growth.Opt", f.D + "Income.Opt"); },
       "Income.Opt"},
      {"a rename into it in a set",
       [](const Folders& f) {
         // Only the destination lies outside the bound; the source, Growth.Opt, must still be
         // there afterwards.
         files::AtomicWrites w;
         w.addRename(f.D + "Growth.Opt", f.D + "Income.Opt");
         w.commit();
       },
       "Income.Opt"},
      {"a record written",
       [](const Folders& f) {
         // Income.Hin already exists holding "old", while Income.Srn in the next row does not
         // exist yet. The refusal may come from opening or from appending: the row accepts either.
         files::RecordFile r(f.D + "Income.Hin", 3);
         r.append("abc");
       },
       "Income.Hin"},
      {"a record file made", [](const Folders& f) { files::RecordFile r(f.D + "Income.Srn", 3); },
       "Income.Srn"},
      {"a text appended",
       [](const Folders& f) {
         files::TextWriter w(f.D + "Income.AL", files::TextWriter::Mode::Append);
         w.print("x");
         w.close();
       },
       "Income.AL"},
      {"a file of the values folder in use, not the one read",
       [](const Folders& f) { files::writeFileAtomic(f.V2 + "20Dec26.MV", "new"); }, "20Dec26.MV"},
      {"a folder made there", [](const Folders& f) { files::createFolder(f.V2 + "Index"); },
       "Index"},
      {"a portfolio's file of the data folder in use, not the one read",
       [](const Folders& f) { files::writeFileAtomic(f.D2 + "Growth.Equ", "new"); }, "Growth.Equ"},
      {"the lock of another portfolio",
       [](const Folders& f) { files::checkPortfolioChange(f.D, "Income"); }, "Income"},
      {"the lock of its own, in the folder spelt another way",
       [](const Folders& f) { files::checkPortfolioChange(f.root + "/./data/", "GROWTH"); },
       nullptr},
      {"the lock of its own in another data folder",
       [](const Folders& f) { files::checkPortfolioChange(f.D2, "Growth"); }, "Growth"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder t;
    Folders f{t.dir(), t / "data/", t / "values/", t / "values2/", t / "data2/", t / "other/"};
    for (const std::string& d : {f.D, f.V, f.V2, f.D2, f.X}) std::filesystem::create_directory(d);
    std::filesystem::create_directory_symlink(f.D, f.root + "link");
    for (const char* name : {"Growth.Equ", "Growth.Opt", "Income.Equ", "Income.Div", "Income.Hin"})
      writeBytes(f.D + name, "old");
    // The roles point away from the folders given to the bound, so the rows can tell the folders
    // the work read from those in use now. They are set on every pass because a row may change
    // them.
    files::setFolderRole("data", f.D2);
    files::setFolderRole("values", f.V2);
    // Taken after the files are laid out and before the change, so any difference found later
    // comes from the change itself.
    const auto before = everything(f.root);
    {
      const files::WriteBound bound(f.D, {"Growth"}, {f.V});
      if (!c.refused) {
        EXPECT_NO_THROW(c.change(f));
        // An allowed change has already been made, so it is not repeated below: a second rename of
        // Growth.Opt, for one, would find its source gone.
        continue;
      }
      // Only OutsideBound is caught; an exception of another type leaves the loop and fails the
      // test.
      try {
        c.change(f);
        ADD_FAILURE() << "the change was made";
      } catch (const files::OutsideBound& e) {
        EXPECT_NE(std::string(e.what()).find(c.refused), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Growth"), std::string::npos) << e.what();
        // Each refusal is kept for the test programs, which fail a test that did not take it.
        EXPECT_EQ(files::takeBoundRefusals(), std::vector<std::string>{e.what()});
      }
      // Paths and bytes are both compared, so a file created, lost or rewritten by a refused
      // change shows up.
      EXPECT_EQ(everything(f.root), before);
      // Work over several portfolios sets a wide bound: nothing is refused while it stands.
      const files::WriteBound wide(files::WriteBound::kWide);
      // The narrow bound is still alive here, so the one set last is the one in force.
      EXPECT_EQ(files::writeBound(), &wide);
    }
    // With no bound set the same change is made.
    EXPECT_EQ(files::writeBound(), nullptr);
    // This relies on the refusal having left the sources in place: the rename to Income.Opt still
    // finds Growth.Opt.
    EXPECT_NO_THROW(c.change(f));
  }
}

TEST(WriteBound, AWideBoundLetsEverythingThroughAndTheBoundBeforeItHoldsAgainAfter) {
  TempFolder t;
  const std::string D = t / "data/";
  std::filesystem::create_directory(D);
  files::setFolderRole("data", D);
  const files::WriteBound bound(D, {"Growth"});
  {
    const files::WriteBound wide(files::WriteBound::kWide);
    EXPECT_NO_THROW(files::writeFileAtomic(D + "Income.Equ", "a"));
  }
  EXPECT_THROW(files::writeFileAtomic(D + "Income.Equ", "b"), files::OutsideBound);
  // Exactly one refusal is recorded, that of "b"; the write of "a" under the wide bound added
  // none.
  EXPECT_EQ(files::takeBoundRefusals().size(), 1u);
  EXPECT_EQ(files_test::readBytes(D + "Income.Equ"), "a");
}

}  // namespace
