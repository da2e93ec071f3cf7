// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "resources/EmbeddedArt.h"
#include "resources/Resources.h"
#include "resources/Tables.h"

const PmResourceModule& SkreelResources() {
    // Built on first use, so that a caller's own start-up code may ask for
    // the module before or after this file's statics would be initialised.
    static const PmMenuTemplate menus[] = {resources::kMainMenu};
    static const PmAccelTable accelTables[] = {resources::kMainAccelTable};
    static const PmDlgTemplate dialogs[] = {resources::kAboutDialog, resources::kHighScoresDialog,
                                            resources::kTop20NameDialog,
                                            resources::kBestTimeNameDialog, resources::kHelpDialog};
    static const PmResourceModule module{
        resources::EmbeddedBitmaps(), resources::EmbeddedPointers(), menus, accelTables, dialogs};
    return module;
}
