// The busy cursor of database work: shown for a scope, and put back to the default after a failure.
#pragma once

class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// Takes every busy cursor away, whoever set it: after a failure the cursor is the default one.
void obnovVychoziKurzor();
