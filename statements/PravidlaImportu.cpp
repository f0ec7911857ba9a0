/*
 * Stores the import's remembered rules and picks the one that fits a movement. Nacti reads them
 * with the direction of their category, which NajdiPravidlo needs besides the text; Uloz and Smaz
 * change the table through zapisACommit, so each call is a transaction step of its own. Rule texts
 * are kept as the user wrote them, and BezDiakritiky folds both sides only when they are compared.
 * Reads use the shared query QPom1, writes QInsUpd1.
 */
#include "statements/PravidlaImportu.h"

#include "data/Databaze.h"
#include "data/DbError.h"
#include "data/Query.h"
#include "payments/Platba.h"

namespace Vypisy {

namespace {

void pripravDotaz(Query &q, const QString &text)
{
    q.close();
    q.clearText();
    q.clearParams();
    q.add(text);
}

// Runs a write and commits it; rolled back and thrown on failure.
template<class Zapis>
auto zapisACommit(Databaze &databaze, Zapis zapis)
{
    Connection &c = databaze.DBConnection;
    Query &q = databaze.QInsUpd1;
    try {
        auto vysledek = zapis(q);
        q.close();
        c.commit();
        return vysledek;
    } catch (const DbError &) {
        q.close();
        // A failed rollback is swallowed so that the caller gets the error of the write itself,
        // which the throw below passes on.
        try {
            c.rollback();
        } catch (const DbError &) { }
        throw;
    }
}

} // namespace

QString BezDiakritiky(const QString &text)
{
    // Form D splits an accented letter into its base and a combining mark, and the loop drops the
    // mark: "Káva  Říp" becomes "kava rip". Letters that have no such decomposition, such as "ł",
    // stay as they are.
    const QString rozlozeny = text.normalized(QString::NormalizationForm_D);
    QString vysledek;
    vysledek.reserve(rozlozeny.size());
    for (const QChar ch : rozlozeny) {
        if (ch.category() != QChar::Mark_NonSpacing)
            vysledek.append(ch.toLower());
    }
    return vysledek.simplified();
}

QChar KodKde(KdePravidlo kde)
{
    switch (kde) {
    case KdePravidlo::Zprava:
        return QLatin1Char('Z');
    case KdePravidlo::Protistrana:
        return QLatin1Char('P');
    case KdePravidlo::Oboji:
        break;
    }
    return QLatin1Char('O');
}

// A code other than 'Z' or 'P', an empty one included, reads as Oboji, so a rule always has a
// place to look.
KdePravidlo KdeZKodu(const QString &kod)
{
    const QString k = kod.trimmed();
    if (k == QLatin1String("Z"))
        return KdePravidlo::Zprava;
    if (k == QLatin1String("P"))
        return KdePravidlo::Protistrana;
    return KdePravidlo::Oboji;
}

QString TextKde(KdePravidlo kde)
{
    switch (kde) {
    case KdePravidlo::Zprava:
        return QStringLiteral("jen ve zprávě");
    case KdePravidlo::Protistrana:
        return QStringLiteral("jen v názvu protistrany");
    case KdePravidlo::Oboji:
        break;
    }
    return QStringLiteral("ve zprávě i v názvu protistrany");
}

// The result points into `pravidla`, so the list must outlive it and stay unchanged while it is
// used. A movement of zero amount counts as money in.
const PravidloImportu *NajdiPravidlo(const QList<PravidloImportu> &pravidla, const Pohyb &pohyb)
{
    if (pravidla.isEmpty())
        return nullptr;
    const QString zprava = BezDiakritiky(pohyb.zprava);
    const QString nazev = BezDiakritiky(pohyb.protiucetNazev);
    const bool vydaj = pohyb.castkaHalere < 0;
    const PravidloImportu *nejlepsi = nullptr;
    qsizetype delka = 0;
    for (const PravidloImportu &p : pravidla) {
        // A refund from the shop is no purchase: the category must go the movement's way.
        if (p.vydaj != vydaj)
            continue;
        const QString text = BezDiakritiky(p.text);
        // Every text contains the empty one, so such a rule would match all movements of its
        // direction.
        if (text.isEmpty())
            continue;
        const bool najde = (p.kde != KdePravidlo::Protistrana && zprava.contains(text))
                           || (p.kde != KdePravidlo::Zprava && nazev.contains(text));
        if (!najde)
            continue;
        // Length is that of the folded text. For the message "Kavárna U Mostu", the rule "kavarna
        // u mostu" (15) beats "kavarna" (7) in whatever order they come; at equal length the lower
        // id wins.
        if (!nejlepsi || text.size() > delka || (text.size() == delka && p.id < nejlepsi->id)) {
            nejlepsi = &p;
            delka = text.size();
        }
    }
    return nejlepsi;
}

namespace PravidlaImportu {

QList<PravidloImportu> Nacti(Databaze &databaze, bool jenPouzitelne)
{
    Query &q = databaze.QPom1;
    QList<PravidloImportu> pravidla;
    try {
        pripravDotaz(q, QStringLiteral("SELECT r.id_pravidlo_importu, r.text, r.kde, r.id_kategorie, r.id_firma, "
                                       "k.nazev, f.nazev, k.smer, k.aktivni, f.aktivni FROM pravidlo_importu r LEFT "
                                       "JOIN kategorie k ON k.id_kategorie = r.id_kategorie LEFT JOIN firma f ON "
                                       "f.id_firma = r.id_firma ORDER BY r.text, r.id_pravidlo_importu"));
        q.open();
        for (const QVariantList &row : q.result().rows) {
            const bool kategorieAktivni = row.at(8).toString().trimmed() == QLatin1String("A");
            const bool firmaAktivni = row.at(9).toString().trimmed() == QLatin1String("A");
            // A rule whose category is not found has NULL here and is skipped like one with an
            // inactive category.
            if (jenPouzitelne && !kategorieAktivni)
                continue;
            PravidloImportu p;
            p.id = row.at(0).toInt();
            p.text = row.at(1).toString();
            p.kde = KdeZKodu(row.at(2).toString());
            p.id_kategorie = row.at(3).toInt();
            // The rule itself stays when its company is inactive, only without the company. A list
            // to be edited should therefore be read with jenPouzitelne false, or saving such a
            // rule would write it back without its company.
            if (!row.at(4).isNull() && (firmaAktivni || !jenPouzitelne))
                p.id_firma = row.at(4).toInt();
            p.kategorie = row.at(5).toString();
            p.firma = p.id_firma ? row.at(6).toString() : QString();
            const QString smer = row.at(7).toString().trimmed();
            p.vydaj = smer == QLatin1String("V") || smer == QLatin1String("O");
            pravidla.append(p);
        }
        q.close();
    } catch (...) {
        q.close();
        throw;
    }
    return pravidla;
}

int Uloz(Databaze &databaze, const PravidloImportu &p)
{
    return zapisACommit(databaze, [&p](Query &q) {
        pripravDotaz(q, p.id < 0 ? QStringLiteral("INSERT INTO pravidlo_importu (text, kde, id_kategorie, id_firma) "
                                                  "VALUES (:PText, :PKde, :PKategorie, :PFirma) RETURNING "
                                                  "id_pravidlo_importu")
                                 : QStringLiteral("UPDATE pravidlo_importu SET text = :PText, kde = :PKde, "
                                                  "id_kategorie = :PKategorie, id_firma = :PFirma WHERE "
                                                  "id_pravidlo_importu = :PId"));
        // Trimmed before it is cut, so that leading blanks do not use up the length allowed.
        q.setParam(QStringLiteral("PText"), p.text.trimmed().left(MaxDelkaPravidla));
        q.setParam(QStringLiteral("PKde"), QString(KodKde(p.kde)));
        q.setParam(QStringLiteral("PKategorie"), p.id_kategorie);
        q.setParam(QStringLiteral("PFirma"), Platby::ParametrKlice(p.id_firma));
        // Only the insert has a RETURNING clause to give the new key; the update instead needs
        // PId, which the insert does not have.
        if (p.id < 0)
            return q.execVracejici().toInt();
        q.setParam(QStringLiteral("PId"), p.id);
        q.exec();
        return p.id;
    });
}

void Smaz(Databaze &databaze, int id)
{
    zapisACommit(databaze, [id](Query &q) {
        pripravDotaz(q, QStringLiteral("DELETE FROM pravidlo_importu WHERE id_pravidlo_importu = :PId"));
        q.setParam(QStringLiteral("PId"), id);
        q.exec();
        // The value has no meaning; zapisACommit stores what the write returns, so it cannot be
        // void.
        return 0;
    });
}

} // namespace PravidlaImportu

} // namespace Vypisy
