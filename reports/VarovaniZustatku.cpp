/*
 * Shows a link in the status bar when an account will run short within dnuDopredu days, and opens
 * the forecast on a click. Requests go through naplanuj, which defers them to obnov; that reads a
 * forecast, sets the text and remembers the account in m_ucet for otevri. Showing the warning
 * hides the panels in m_uvolni, and hiding it brings them back.
 */
#include "reports/VarovaniZustatku.h"

#include "data/DbError.h"
#include "data/Query.h"
#include "frames/HlavniOkno.h"
#include "reports/UVyhledZustatku.h"
#include "reports/VyhledZustatku.h"

#include <QTimer>

VarovaniZustatku::VarovaniZustatku(HlavniOkno &hlavni, QList<QWidget *> uvolni, QWidget *parent)
    : QLabel(parent), m_hlavni(hlavni), m_uvolni(std::move(uvolni))
{
    setObjectName(QStringLiteral("lblVarovaniZustatku"));
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setContentsMargins(4, 0, 4, 0);
    setAccessibleName(QStringLiteral("Varování před nedostatkem na účtu"));
    connect(this, &QLabel::linkActivated, this, [this] { otevri(); });
    ukaz(false);
}

// Several requests in one pass of the event loop end in a single reading. The flag drops before
// obnov runs, so a request made during the reading plans another one.
void VarovaniZustatku::naplanuj()
{
    if (std::exchange(m_naplanovano, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_naplanovano = false;
        obnov();
    });
}

QString VarovaniZustatku::textVarovani(const VyhledZustatku &vyhled)
{
    // The limit counts from the forecast's own first day, not from the clock, so the text fits the
    // data even past midnight.
    const auto prvni = vyhled.prvniNedostatek(vyhled.dnes().addDays(dnuDopredu));
    if (!prvni)
        return QString();
    return QStringLiteral("Pozor: na účtu %1 bude od %2 chybět %3")
            .arg(prvni->nazev, VyhledZustatku::textDne(prvni->odKdyChybi), prvni->chybi.textKc());
}

// Unlike textVarovani, lists every account that runs short within the limit, one per line, for the
// tooltip.
QString VarovaniZustatku::textVsech(const VyhledZustatku &vyhled)
{
    const QDate do_ = vyhled.dnes().addDays(dnuDopredu);
    QStringList vety;
    for (const VyhledZustatku::Souhrn &s : vyhled.souhrny()) {
        if (s.odKdyChybi.isValid() && s.odKdyChybi <= do_)
            vety.append(QStringLiteral("Na účtu %1 bude od %2 chybět %3.")
                                .arg(s.nazev, VyhledZustatku::textDne(s.odKdyChybi), s.chybi.textKc()));
    }
    return vety.join(QLatin1Char('\n'));
}

void VarovaniZustatku::obnov()
{
    m_ucet = 0;
    QString veta;
    QString vsechny;
    Connection &spojeni = m_hlavni.data().DBConnection;
    if (spojeni.isConnected()) {
        // The reading leaves the connection as it found it: no transaction kept open for it.
        const bool bezTransakce = !spojeni.inTransaction();
        try {
            Query q(spojeni);
            VyhledZustatku vyhled;
            const QDate dnes = QDate::currentDate();
            vyhled.nacti(q, dnes, dnes.addDays(dnuDopredu));
            veta = textVarovani(vyhled);
            vsechny = textVsech(vyhled);
            if (const auto prvni = vyhled.prvniNedostatek(dnes.addDays(dnuDopredu)))
                m_ucet = prvni->id_ucet;
            // Ends only a transaction that this reading started; one already open is left to its
            // owner, on failure as well.
            if (bezTransakce)
                spojeni.commit();
        } catch (const DbError &) {
            // A warning that cannot be computed says nothing rather than something wrong.
            veta.clear();
            m_ucet = 0;
            if (bezTransakce) {
                try {
                    // A failed rollback is swallowed, because the warning is going to be hidden
                    // anyway.
                    spojeni.rollback();
                } catch (const DbError &) { }
            }
        }
    }
    // No connection, a failed reading and no shortage all end here with the panels shown again.
    if (veta.isEmpty()) {
        clear();
        setToolTip(QString());
        ukaz(false);
        return;
    }
    setText(QStringLiteral("<a href=\"vyhled\" style=\"color:#be0000\">%1</a>").arg(veta.toHtmlEscaped()));
    setToolTip(vsechny + QStringLiteral("\nKlepnutím otevřete výhled zůstatků účtu."));
    ukaz(true);
}

void VarovaniZustatku::ukaz(bool ukazat)
{
    for (QWidget *panel : std::as_const(m_uvolni))
        panel->setVisible(!ukazat);
    setVisible(ukazat);
}

// Choosing the account comes before otevriPrehled, so the window comes forward with a refresh for
// that account already made.
void VarovaniZustatku::otevri()
{
    if (m_ucet <= 0)
        return;
    auto *okno = m_hlavni.JizVytvorenoMDIOkno<TFormVyhledZustatku>();
    if (!okno) {
        okno = new TFormVyhledZustatku;
        m_hlavni.pridejPodokno(okno);
    }
    okno->ukazUcet(m_ucet);
    m_hlavni.otevriPrehled<TFormVyhledZustatku>();
}
