// A believable household book for the manual's pictures: accounts, companies, about fifty
// payments planned and paid over the last months, a car's refuellings and meter readings.
// Written into a database the program's own creation code has just made.
#pragma once

#include <QDate>

class Databaze;

namespace PrikladovaKniha {

// Fills the book around `dnes`; the payment that is due and not paid yet, for the pictures of
// the settlement, comes back in `neuhrazena`.
void napln(Databaze &databaze, const QDate &dnes, int &neuhrazena);

} // namespace PrikladovaKniha
