#pragma once
// What the tests of the file layer use to stand where a save is killed, a rename, flush or read
// fails, a network share answers otherwise, another computer writes, or another save holds a
// folder. Not for the program itself.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// Sets back everything the library keeps for the whole process, as it stands when a process
// starts: notices waiting and those told once, every lock held (files' locks, kept locks,
// folders' holds), folders' roles, every hook and fault below, the lock wait and this
// computer's name. Run after each test, so that nothing passes from one test to the next.
void resetProcessState();

// Makes every look at the file `path` (a program's path, "" for none) and every read of it fail
// as they fail while another account's link stands on its way: the looks and reads that tell a
// failure throw, naming the file (75, as failForeignLink), the file tests answer that it is not
// there. The file itself stays there, and a save writes it as ever (a save that reads it first
// is refused by that read): the state once such a race has passed, without a second account.
// The first `afterLooks` looks and reads of it from now on pass as ever: a test refuses only a
// later one, where the same file is looked at again.
void refuseLooksAt(std::string_view path, std::size_t afterLooks = 0);

// The refusals of changes outside a bound (files::OutsideBound) made since the last call, each
// in its words, oldest first. The test programs fail a test that leaves one untaken: a refusal
// a test did not provoke is a window writing where it does not belong.
std::vector<std::string> takeBoundRefusals();

// For the kill tests: runs at each step of a commit of AtomicWrites, with 0 once the work
// copies are written (before the journal), 1 once the journal is in place, then one more after
// each rename and each deletion.
void setCommitHook(std::function<void(std::size_t step)> hook);

// For the kill tests of making a journal: runs at each step of making a commit's journals
// (its name taken under a work name, given its mode, locked, put in place; its text written,
// put in place), counting the steps from 0 since it was set.
void setJournalHook(std::function<void(std::size_t step)> hook);

// For the kill tests of making a file or a folder in place (a new portfolio's file, a backup
// folder): runs at each step of it, with 0 once it is made under a private name, 1 once it is
// lent what its folder lends, 2 once it is under its name.
void setMakeHook(std::function<void(std::size_t step)> hook);

// For the tests of failed renames: runs before each rename of a work copy over its file (in a
// commit and when a journal is settled) with the file's name; a non-zero answer is the error
// number (errno) that rename then fails with.
void setRenameFault(std::function<int(std::string_view name)> fault);
// The same for each deletion of a file a listing gave (removeListedFile), with its name: a
// non-zero answer is the error number the deletion fails with, the file left in place.
void setRemoveFault(std::function<int(std::string_view name)> fault);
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
// How long a save waits for another save's lock (a folder's hold, a file's lock) before it is
// refused as busy (kLockWaitSeconds unless set).
void setJournalLockWait(double seconds);
// Runs each time a hold takes a folder's journal lock from another process's reach (not again
// within this process), with the folder: a test stands there while another process takes its
// own.
void setHoldHook(std::function<void(std::string_view folder)> hook);

// Whether this process holds any folder's hold now (a save's scope, a file's lock, a settling):
// the test host refuses every window that asks a person meanwhile.
bool holdsAnyFolder();

// How many times this process has listed a folder, to look a name up without regard to case or
// for a listing of its files: a test counts what a piece of work costs in listings.
std::size_t folderListings();
// Runs at each listing of a folder (above), with the operating-system folder, before it is read,
// within the keeper of the names and whatever table the look-up is made for: meanwhile another
// thread's look-up waits, and so does a fork, so that the child finds no table half changed or
// held by a thread it does not have.
void setListingHook(std::function<void(std::string_view folder)> hook);
// Runs before each look at whether a file is there (fileIsThere), with the path as the program
// spells it: a test stands there while a folder on the way is moved away or back.
void setLookHook(std::function<void(std::string_view path)> hook);
// Makes the library meet a system without /proc: what takes a descriptor by a path of /proc (the
// kernel's watch of a folder's names) fails as it would there.
void imitateNoProc(bool on);
// Makes the library meet a kernel that cannot read an extended attribute relative to a
// descriptor (one before getxattrat); off, the kernel is asked again.
void imitateNoAttributesAt(bool on);
// Makes every folder meet what a network share answers: no notice of the changes made to it, so
// that its names are listed again for each hold.
void imitateUnwatchedFolders(bool on);

}  // namespace files
