#pragma once
// Every content record and enumeration of the catalogue.
#include "data/DataEnums.h"
#include "data/DataShared.h"
#include "data/EconomyData.h"
#include "data/MissionData.h"
#include "data/SceneItemData.h"
#include "data/WorldData.h"
