#pragma once

class TDBUpdater;

// Help > "Create a sample profile": a ready-made profile that moves pictures into
// the user's Pictures folder, saved at once.
class TSampleProfile
{
public:
    static void Create(TDBUpdater &Updater);
};
