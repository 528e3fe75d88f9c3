// The price file readers fed a fixed number of random and mutated files: none may crash, hang
// or break the shape of what it hands on (a layout's sample has its field count, a refused
// column-aligned line never passes as a layout).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "marketvalues/just_data.h"
#include "marketvalues/service_files.h"
#include "marketvalues/text_import.h"
#include "marketvalues/text_layout.h"

namespace marketvalues {
namespace {

// Six seeds share these rounds, 500 each, though every tenth round swaps its mutated text for
// random bytes.
constexpr int kRounds = 3000;

// Seeds that look like each kind of file, so that mutations reach deep into the readers.
const std::vector<std::string>& seeds() {
  static const std::vector<std::string> s = {
      "ABC,1.25\r\nXYZ,0.465\r\n",
      "Prices\r\nABC\t1.25\tx\r\nXYZ\t0.465\ty\r\n",
      "  ABC   1.25\r\nXYZ   $2.50 x\r\n",
      "ad20080307x\r\ncBHPsxa1234\r\ncCBAs.a3050z\r\ncXYZ\r\n",
      "BHP,20080115,1,2,3,1234,5000000000\r\n\"CBA\",1,2,3,4,150,7\r\n",
      "BHP,x,1234\r\nCBA,y,1.5e3\r\n"};
  return s;
}

// Applies 1 to 12 random edits to its own copy of the text, so the seed stays whole for later
// rounds.
std::string mutate(std::mt19937& rng, std::string text) {
  static const std::string alphabet = ",\t \r\n\"asz.-$0123456789cdEe+()";
  std::uniform_int_distribution<int> kind(0, 4);
  const int steps = 1 + static_cast<int>(rng() % 12);
  for (int s = 0; s < steps; ++s) {
    // The position may equal the size, which lets an insertion append; erasing and overwriting
    // need a character there, so they check for it first.
    const std::size_t at = text.empty() ? 0 : rng() % (text.size() + 1);
    switch (kind(rng)) {
      case 0: text.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
      case 1:
        if (at < text.size()) text.erase(at, 1 + rng() % 4);
        break;
      case 2:
        if (at < text.size()) text[at] = static_cast<char>(rng() % 256);
        break;
      case 3: text.insert(at, text.substr(0, rng() % 40)); break;
      // A run of up to 399 equal characters can push a first line past the 300 that layout
      // detection accepts.
      default: text.insert(at, std::string(rng() % 400, alphabet[rng() % alphabet.size()]));
    }
  }
  return text;
}

// Feeds one text to each kind of reader. A failed ASSERT returns from this function alone, so the
// caller has to look for the failure itself.
void readAll(const std::string& text, int column, int price) {
  const LayoutVerdict v = DetectLayout(text);
  if (v.outcome == LayoutVerdict::Comma || v.outcome == LayoutVerdict::Tab) {
    ASSERT_EQ(static_cast<int>(v.sample.size()), v.fieldCount);
    ASSERT_GE(v.fieldCount, 2);
    ASSERT_LE(v.fieldCount, 16);
  }
  if (v.outcome == LayoutVerdict::Space) {
    ASSERT_LE(v.fieldCount, 20);
  }
  for (const char* layout : {"Comma", "Tab", "SpcFile"}) {
    // An odd price column goes with a factor of 100, an even one with no factor; -1 counts as odd
    // here.
    const TextPriceIndex index(text, {layout, 16, column, price, price % 2 ? 100.0f : 0.0f});
    (void)index.price("ABC");
  }
  (void)CheckJustData(text);
  (void)JustDataIndex(text, 100).price("BHP");
  for (const char* name : {"15JAN08.ASX", "15JAN08.PMS", "15JAN08.WCM.OVS", "15JAN08.DOV"}) {
    const ServiceKind kind = ServiceKindOf(name);
    (void)CheckServiceLines(text, kind.commas);
    (void)ServicePriceIndex(text, kind).price("BHP");
  }
  (void)ServiceFileDate(text.substr(0, 12));
}

TEST(PriceFilesFuzz, RandomAndMutatedFilesNeverBreakTheReaders) {
  // The fixed seed repeats the same sequence on each run, so a round number in a failure can be
  // reproduced.
  std::mt19937 rng(20080307);
  for (int round = 0; round < kRounds; ++round) {
    const std::string& seed = seeds()[static_cast<std::size_t>(round) % seeds().size()];
    std::string text = mutate(rng, seed);
    if (round % 10 == 0) {
      text.clear();
      const std::size_t size = rng() % 600;
      for (std::size_t i = 0; i < size; ++i) text += static_cast<char>(rng() % 256);
    }
    // Both columns run from -1 to 16, so they also take values that name no field.
    const int column = static_cast<int>(rng() % 18) - 1;
    const int price = static_cast<int>(rng() % 18) - 1;
    readAll(text, column, price);
    // Stops at the first broken round, whose number is the key to reproducing it.
    if (HasFatalFailure()) {
      ADD_FAILURE() << "round " << round;
      return;
    }
  }
}

}  // namespace
}  // namespace marketvalues
