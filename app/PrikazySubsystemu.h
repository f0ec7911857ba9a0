// Each subsystem connects the commands of its windows to the main window in one place.
#pragma once

class TFormHlavni;

void pripojPrikazyCiselniku(TFormHlavni &hlavni); // accounts, categories, companies
void pripojPrikazyAut(TFormHlavni &hlavni); // vehicles
void pripojPrikazyMericu(TFormHlavni &hlavni); // energy meters
void pripojPrikazyPlateb(TFormHlavni &hlavni); // payments
void pripojPrikazyServisu(TFormHlavni &hlavni); // backup, restore, update, help, about
void pripojPrikazyReportu(TFormHlavni &hlavni); // financial reports
