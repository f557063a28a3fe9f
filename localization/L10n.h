#pragma once

// Every translated text of the interface, one namespace per area.
#include "localization/L10nCore.h"
#include "localization/L10nDevices.h"
#include "localization/L10nFailure.h"
#include "localization/L10nHeader.h"
#include "localization/L10nHelp.h"
#include "localization/L10nLog.h"
#include "localization/L10nNotice.h"
#include "localization/L10nObjects.h"
#include "localization/L10nProperties.h"
#include "localization/L10nSettings.h"
#include "localization/L10nState.h"
#include "localization/L10nToolbar.h"
