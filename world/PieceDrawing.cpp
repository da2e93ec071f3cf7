// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Hero and blocks draw with the background as foreground colour, creatures
// with the board's pale gray; the colours matter only for monochrome art.
#include "world/Skreel.h"

void HeroCl::erase(HPS hps) { eraseOldCell(hps); }

void HeroCl::display(HPS hps) { drawInCell(hps, bmp_Hero, CLR_BACKGROUND); }

void SkreelCl::erase(HPS hps) { eraseOldCell(hps); }

void SkreelCl::display(HPS hps) { drawInCell(hps, bmp_Skreel, CLR_PALEGRAY); }

void BlockCl::erase(HPS hps) { eraseOldCell(hps); }

void BlockCl::display(HPS hps) { drawInCell(hps, bmp_Block, CLR_BACKGROUND); }
