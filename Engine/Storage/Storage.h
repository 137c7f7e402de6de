#pragma once
// Engine/Storage: stored settings (texts by key, with flush) and the JSON form of records.
//
// Rules of use:
// - Settings hold texts only. Set, Delete and DeleteAll change memory; nothing reaches the disk
//   until Flush. A flush replaces the whole file at once: after a crash the file holds either
//   the state of the last finished flush or the one before it, never a mix.
// - The file backend lives in the data folder (DataFolder()): one file, mode 0600, in a folder
//   of mode 0700. A file that cannot be read is moved aside under a time-stamped name and the
//   store starts empty; the game never fails to start for want of its settings.
// - Writes that the reader would refuse are refused (Settings::TrySet): the game never makes its
//   own file unreadable. A flush that fails keeps the state in memory for the next one.
// - One game per data folder (FolderLock, desktop only): a second start on a locked folder is
//   told so and stops.
// - Records go to JSON through their Reflect lists (WriteRecordJson / ReadRecordJson): compact,
//   keys in declaration order, enums as numbers. Reading never throws: text that is not JSON,
//   or a value of the wrong type, gives an error and no record; missing keys keep the
//   record's construction defaults and unknown keys are ignored.
// - The caller owns its Settings object; everything runs on the main thread.

#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/FileSettings.h"
#include "Engine/Storage/FolderLock.h"
#include "Engine/Storage/MemorySettings.h"
#include "Engine/Storage/RecordJson.h"
#include "Engine/Storage/Settings.h"
#include "Engine/Storage/StoredSettings.h"
