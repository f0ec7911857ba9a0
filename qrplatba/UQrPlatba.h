// The "QR platba" window: the code that pays an unpaid expense, large enough for a phone to read
// it from the screen, with what it says beside it, "Uložit obrázek" (PNG) and "Kopírovat".
#pragma once

#include "payments/Platba.h"
#include "payments/SymbolyPlatby.h"
#include "qrplatba/Spayd.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TFormQrPlatba : public QDialog
{
    Q_OBJECT

public:
    TFormQrPlatba(const QrPlatba::Spayd &kod, QWidget *parent = nullptr);

    // The code's text and its picture as shown.
    QString textKodu() const { return m_text; }
    QImage obrazKodu() const { return m_obraz; }

    // Writes the picture to a PNG file; false with a message when it cannot.
    bool UlozObrazek(const QString &soubor);
    // Puts the picture and the code's text into the clipboard.
    void Kopiruj();

    QLabel *lblKod = nullptr;
    QLabel *lblUdaje = nullptr;
    QPushButton *btnUlozit = nullptr;
    QPushButton *btnKopirovat = nullptr;
    QPushButton *btnZavrit = nullptr;

private:
    void ulozit();

    QString m_text;
    QImage m_obraz;
};

namespace UQrPlatba {
// The code of the stored payment; false (nothing is changed), with a message when there is none.
bool OtevriProPlatbu(int id_platba);
// The code of a payment as the payment dialog holds it.
void UkazZHodnot(const Platby::Platba &platba, const Platby::SymbolyPlatby &symboly, QWidget *rodic);
} // namespace UQrPlatba
