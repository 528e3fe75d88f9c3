#pragma once
// What the main menu's list commands need of a list that shows one portfolio's own file (the
// S.R.N list, the H.I.N list): the window implements this, so the command knows, without its
// controls, whether the list open is the selected portfolio's or another's.

#include <string>

namespace services {

class Belonging;

class PortfolioList {
 public:
  // What the list shown belongs to; null before it read.
  virtual const Belonging* belonging() const = 0;
  // Asked before it closes for the list of the portfolio selected now (`why`: what changed):
  // true, after telling the person, when it stays open, holding typing that only its own save
  // button writes.
  virtual bool staysFor(const std::string& /*why*/) { return false; }

 protected:
  ~PortfolioList() = default;
};

}  // namespace services
