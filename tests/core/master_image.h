#pragma once
// The maker's master list as it lies on disk, for the tests of its readers.
#include <string>

namespace core_test {

// The maker's list as it lies on disk, written out byte for byte: each record is the code, then
// (scrambled) three bytes the system does not read, the class, the 35-character name and 15
// bytes more. Blanks and punctuation are stored as they are.
inline const char* const kMasterRecords[] = {
    "1AL   DMQBw2rzE hcaLQ pXU                      TF GM. g-#eOS Y",  // 045 One Alpha Ltd
    "ABC   DMQBBSh.A.W. 1VcUIztl (3T)               TF GM. g-#eOS Y",  // 007 A.B.C. Holdings (NZ)
    "AMP   DMQFgBh0j pIHIXEU                        TF GM. g-#eOS Y",  // 120 AMP Limited
    "BHP   DMQBkBA1j ZKVya                          TF GM. g-#eOS Y",  // 030 BHP Group
    "BXB   DMQQe AKQHecEl                           TF GM. g-#eOS Y",  // "ab " Brambles
    "CBA   DMQBBB                                   TF GM. g-#eOS Y",  // 000, no name
    "WES   DMQBMMCElnQKHEKl                         TF GM. g-#eOS Y",  // 099 Wesfarmers
};

inline std::string MasterListBytes() {
  std::string list;
  for (const char* record : kMasterRecords) list += record;
  return list;
}

// Its letter index: A from record 2, B from 4, C from 6, W from 7.
inline const char* const kMasterIndex =
    " 2 , 4,6 ,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,7\r\nignored\r\n";

}  // namespace core_test
