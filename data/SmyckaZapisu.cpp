/*
 * Keeps the running account of a row-writing loop: selhalo() and zastav() pass their reason to
 * zapisPrvni(), which keeps the first, and souhrn() builds the closing message from it and the
 * counts.
 */
#include "data/SmyckaZapisu.h"

#include "data/DbError.h"

bool SmyckaZapisu::selhalo(const DbError &chyba)
{
    ++m_selhalo;
    zapisPrvni(popisChyby(chyba), ChybaDatabaze::podrobnosti(chyba));
    m_zastavena = ChybaDatabaze::jeTrvala(chyba);
    return m_zastavena;
}

void SmyckaZapisu::zastav(const QString &duvod)
{
    zapisPrvni(duvod, QString());
    m_zastavena = true;
}

void SmyckaZapisu::zapisPrvni(const QString &popis, const QString &podrobnosti)
{
    // The first failure is the cause; the later ones usually repeat it.
    if (!m_popis.isEmpty())
        return;
    m_popis = popis;
    m_podrobnosti = podrobnosti;
}

QString SmyckaZapisu::souhrn(const QString &coSeUkladalo, const QString &coDalPoZastaveni) const
{
    // With 7 of 10 rows stored the message says 3 were not; that number includes rows never tried
    // after a stop.
    if (vseUlozeno())
        return QString();
    QString text = QStringLiteral("Uloženo %1 z %2 %3. Neuloženo: %4.")
                           .arg(m_ulozeno)
                           .arg(m_celkem)
                           .arg(coSeUkladalo)
                           .arg(pocetNeulozenych());
    if (!m_popis.isEmpty())
        text += QLatin1Char('\n') + m_popis;
    if (m_zastavena && !coDalPoZastaveni.isEmpty())
        text += QLatin1Char('\n') + coDalPoZastaveni;
    return text;
}
