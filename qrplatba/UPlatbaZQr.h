// "Platba z QR kódu": the code of an invoice (a picture, a PDF or the clipboard) read into a new
// planned payment, which the payment dialog shows filled in for the user to check and save.
#pragma once

#include "qrplatba/HledaniKodu.h"

#include <QDialog>

class QPushButton;

// Where the code is: a file or the clipboard.
class TFormZdrojQr : public QDialog
{
    Q_OBJECT

public:
    enum Zdroj { Zadny, Soubor, Schranka };
    explicit TFormZdrojQr(QWidget *parent = nullptr);
    Zdroj zdroj() const { return m_zdroj; }

    QPushButton *btnSoubor = nullptr;
    QPushButton *btnSchranka = nullptr;
    QPushButton *btnZpet = nullptr;

private:
    Zdroj m_zdroj = Zadny;
};

namespace UPlatbaZQr {
// The command: asks where the code is and goes on from there.
void Spust();
// Each true, with the new payment's key, when a payment was saved. Every failure is told in a
// message naming the file (and page), and nothing is written.
bool ZeSouboru(const QString &cesta, int &id);
bool ZeSchranky(int &id);
// From the codes found `puvod` ("v souboru faktura.pdf", "ve schránce"): the user chooses one of
// several.
bool ZKodu(const QList<QrPlatba::NalezenyKod> &kody, const QString &puvod, int &id);
} // namespace UPlatbaZQr
