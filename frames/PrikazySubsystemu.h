// Each subsystem connects the commands of its windows to the main window in one place.
#pragma once

class HlavniOkno;

void pripojPrikazyCiselniku(HlavniOkno &hlavni); // accounts, categories, companies
void pripojPrikazyAut(HlavniOkno &hlavni); // vehicles
void pripojPrikazyMericu(HlavniOkno &hlavni); // energy meters
void pripojPrikazyPlateb(HlavniOkno &hlavni); // payments
void pripojPrikazyServisu(HlavniOkno &hlavni); // backup, restore, update, help, about
void pripojPrikazyReportu(HlavniOkno &hlavni); // financial reports
