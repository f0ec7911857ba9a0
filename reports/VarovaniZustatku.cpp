#include "reports/VarovaniZustatku.h"

#include "data/DbError.h"
#include "data/Query.h"
#include "frames/HlavniOkno.h"
#include "reports/UVyhledZustatku.h"
#include "reports/VyhledZustatku.h"

#include <QTimer>

VarovaniZustatku::VarovaniZustatku(HlavniOkno &hlavni, QWidget *parent) : QLabel(parent), m_hlavni(hlavni)
{
    setObjectName(QStringLiteral("lblVarovaniZustatku"));
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setContentsMargins(4, 0, 4, 0);
    setToolTip(QStringLiteral("Otevře výhled zůstatků tohoto účtu."));
    setAccessibleName(QStringLiteral("Varování před nedostatkem na účtu"));
    connect(this, &QLabel::linkActivated, this, [this] { otevri(); });
    hide();
}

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
    const QDate do_ = vyhled.dnes().addDays(dnuDopredu);
    const auto prvni = vyhled.prvniNedostatek(do_);
    if (!prvni)
        return QString();
    QString text = QStringLiteral("Pozor: na účtu %1 bude od %2 chybět %3.")
                           .arg(prvni->nazev, VyhledZustatku::textDne(prvni->odKdyChybi), prvni->chybi.textKc());
    const int dalsi = vyhled.pocetNedostatku(do_) - 1;
    if (dalsi > 0)
        text += QStringLiteral(" Do %1 bude chybět i na dalších účtech: %2.")
                        .arg(VyhledZustatku::textDne(do_))
                        .arg(dalsi);
    return text;
}

void VarovaniZustatku::obnov()
{
    m_ucet = 0;
    QString veta;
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
            if (const auto prvni = vyhled.prvniNedostatek(dnes.addDays(dnuDopredu)))
                m_ucet = prvni->id_ucet;
            if (bezTransakce)
                spojeni.commit();
        } catch (const DbError &) {
            // A warning that cannot be computed says nothing rather than something wrong.
            veta.clear();
            m_ucet = 0;
            if (bezTransakce) {
                try {
                    spojeni.rollback();
                } catch (const DbError &) { }
            }
        }
    }
    if (veta.isEmpty()) {
        clear();
        hide();
        return;
    }
    setText(QStringLiteral("<a href=\"vyhled\" style=\"color:#be0000; text-decoration:none\"><b>%1</b></a>")
                    .arg(veta.toHtmlEscaped()));
    show();
}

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
