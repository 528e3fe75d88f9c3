#pragma once
// The services the shell's windows use, under the short names the shell's code calls them by.
#include "services/boxes.h"
#include "services/locks.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace shell {

using services::CentreForm;
using services::CloseProgress;
using services::kLockSection;
using services::kNoneColor;
using services::kSelectedColor;
using services::LockPortfolio;
using services::LockSectionLines;
using services::MenusAreOff;
using services::MenusOff;
using services::MenusOn;
using services::PlaceOverMain;
using services::PortfolioLock;
using services::RecSav;
using services::ReleaseMyLocks;
using services::RemoveAllLocks;
using services::SetCashBookMenus;
using services::SetProgress;
using services::setStatusPanel;
using services::ShowProgress;
using services::ShowSaved;
using services::System;
using services::TaskBox;
using services::ThisComputer;
using services::UnlockPortfolio;

}  // namespace shell
