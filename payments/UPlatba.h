// The payment dialog: a new payment, an edit, a duplicate and a transfer counterpart.
#pragma once

namespace UPlatba {
bool OtevriNovy(int &id);
bool OtevriEdit(int id);
bool OtevriDuplikat(int id);
bool OtevriPrevod(int id);
int ZjistiPodminenouAkci(int id_kategorie);
} // namespace UPlatba
