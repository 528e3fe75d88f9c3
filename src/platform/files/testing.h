#pragma once
// What the tests of the file layer use to stand where a save is killed, a rename, flush or read
// fails, a network share answers otherwise, another computer writes, or another save holds a
// folder. Not for the program itself.
#include <cstddef>
#include <functional>
#include <string_view>

namespace files {

// For the kill tests: runs at each step of a commit of AtomicWrites, with 0 once the work
// copies are written (before the journal), 1 once the journal is in place, then one more after
// each rename and each deletion.
void setCommitHook(std::function<void(std::size_t step)> hook);

// For the tests of failed renames: runs before each rename of a work copy over its file (in a
// commit and when a journal is settled) with the file's name; a non-zero answer is the error
// number (errno) that rename then fails with.
void setRenameFault(std::function<int(std::string_view name)> fault);
// The same for each flush of a folder in a commit, a single file's save or a settling (with the
// folder).
void setFlushFault(std::function<int(std::string_view folder)> fault);
// The same for the open of a journal being settled and each read of it (with the journal's
// name): a positive answer is the error number the open or read fails with, a negative one
// makes that read come back short (as if the file ended there).
void setJournalReadFault(std::function<int(std::string_view name)> fault);
// Makes setting a damaged journal aside meet what an NFS client answers: a rename that must
// not replace (RENAME_NOREPLACE) refused with EINVAL.
void imitateNoReplaceRefused(bool on);
// For the tests of several computers on one folder: the name this process's work copies and
// journals carry as their writer's (this computer's name and id otherwise).
void setThisComputer(std::string_view writer);

// The same for the write of each work copy, a file's or a journal's (with the work copy's
// name, ".A.Equ.~..." or ".~journal~....~..."), as a full disk fails it.
void setWorkWriteFault(std::function<int(std::string_view name)> fault);
// How long a save waits for another save's journal lock on a folder before it is refused as
// busy (10 seconds unless set).
void setJournalLockWait(double seconds);

}  // namespace files
