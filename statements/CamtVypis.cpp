/*
 * Turns the XML of a camt.053 statement into a Vypis with its account, balances and movements.
 * zeSouboru loads the file and zDat runs a fresh CteniCamt over the bytes, which pulls tokens one
 * at a time. A stack of element names says where the reader stands: start tags open a record, text
 * gathers in one buffer, and end tags store that text by its path. Amounts, dates and directions
 * are checked at the end tag of the whole entry or balance, so the order of its child elements
 * does not matter. The first error ends the reading.
 */
#include "statements/CamtVypis.h"

#include "statements/KodovaniVypisu.h"
#include "statements/PoleVypisu.h"
#include "statements/SouborVypisu.h"

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

const QString jmennyProstorCamt = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:camt.053.001.0");

// Accepts the common prefix plus exactly one character from 2 to 8, so an ending of 001.02 or
// 001.08 passes while 001.01, 001.09 and 001.12 do not. The length test also guarantees that
// back() is the version digit and not the tail of a longer name.
bool jeCamt053(QStringView jmennyProstor)
{
    if (!jmennyProstor.startsWith(jmennyProstorCamt) || jmennyProstor.size() != jmennyProstorCamt.size() + 1)
        return false;
    const QChar verze = jmennyProstor.back();
    return verze >= u'2' && verze <= u'8';
}

// What one entry gathers until its end tag.
struct Zaznam
{
    Pohyb pohyb;
    // Taken at the start tag, because problems are found only at the end tag, which may be many
    // lines further down.
    int radek = 0;
    // Kept as the raw text; zaznamHotov parses it, so that a bad amount can be reported with the
    // line of its entry.
    QString castka;
    // Tells a missing Amt from one that is present but empty; the two give different messages.
    bool maCastku = false;
    QString smer;
    QString datumZauctovani;
    QString datumValuty;
    QString referenceZaznamu;
    QString referenceTransakce;
    QString endToEnd;
    QString dluznikNazev, dluznikUcet, dluznikBanka;
    QString veritelNazev, veritelUcet, veritelBanka;
    // Ustrd may repeat, so the pieces are collected in document order and joined with spaces when
    // the entry ends.
    QStringList zpravy;
    QString dalsiInfoTransakce;
    QString storno; // RvslInd: "true" for a reversal of an earlier entry
    QString dalsiInfoZaznamu;
    QString strukturovanaReference;
    // TxDtls elements opened so far in this entry. Above one, transaction fields are ignored, so a
    // batch entry is described by its first transaction.
    int transakci = 0;
};

// What one balance (Stmt/Bal) gathers until its end tag.
struct Zustatek
{
    int radek = 0;
    QString kod; // OPBD opening, PRCD the previous closing, CLBD closing; others are not kept
    QString castka;
    QString mena;
    QString smer;
    QString datum;
};

class CteniCamt
{
public:
    explicit CteniCamt(const QString &nazevSouboru) : nazevSouboru(nazevSouboru) { }

    // Meant for one run per object: the reader, the path and the result are members and are not
    // reset here.
    Vypis precti(const QByteArray &data)
    {
        // An XML declaration naming WIN1250 is decoded here, as not every Qt build knows it.
        if (deklarujeWin1250(data))
            xml.addData(KodovaniVypisu::zWin1250(data));
        else
            xml.addData(data);
        // chyba also raises an error in the reader, which makes atEnd true, so either condition
        // ends the loop after a failure.
        while (!xml.atEnd() && vypis.chyba.isEmpty())
            krok(xml.readNext());
        // Our own message has priority. After chyba the reader holds an error too, and without the
        // first test it would be taken for an XML fault.
        if (vypis.chyba.isEmpty() && xml.hasError())
            chybaXml();
        if (vypis.chyba.isEmpty() && !videnVypis)
            chyba(QStringLiteral("soubor neobsahuje výpis (prvek Stmt)"));
        // Entries finished before the fault are dropped, so a caller cannot import half of a
        // statement by mistake.
        if (!vypis.ok())
            vypis.pohyby.clear();
        return vypis;
    }

private:
    static bool deklarujeWin1250(const QByteArray &data)
    {
        static const QRegularExpression vzor(
                QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"'](windows-1250|cp1250)[\"']"),
                QRegularExpression::CaseInsensitiveOption);
        // The declaration stands at the very start and is plain ASCII, so a Latin-1 view of the
        // first 200 bytes is enough to find it, whatever the encoding of the rest.
        return vzor.match(QString::fromLatin1(data.left(200))).hasMatch();
    }

    void krok(QXmlStreamReader::TokenType token)
    {
        switch (token) {
        case QXmlStreamReader::DTD:
            return chyba(QStringLiteral("soubor obsahuje definici typu dokumentu (DTD), kterou výpis mít nesmí"));
        // The predefined entities such as &amp; arrive as ordinary characters, so they do not end
        // up here.
        case QXmlStreamReader::EntityReference:
            return chyba(QStringLiteral("soubor obsahuje odkaz na entitu „%1“, který výpis mít nesmí").arg(xml.name()));
        case QXmlStreamReader::StartElement:
            return zacatek();
        case QXmlStreamReader::EndElement:
            return konec();
        // One element's text can come in several tokens, for example around a comment or CDATA, so
        // it is appended. The length is tested before the append, which keeps the buffer within
        // the limit.
        case QXmlStreamReader::Characters:
            if (text.size() + xml.text().size() > CamtVypis::nejdelsiText)
                return chyba(QStringLiteral("prvek %1 má příliš dlouhý text").arg(cesta.join(u'/')));
            text += xml.text();
            return;
        default:
            return;
        }
    }

    // Pushes the element and opens the record it starts. Each branch tests the depth as well as
    // the name, since names such as Amt occur at several levels of a statement.
    void zacatek()
    {
        if (cesta.isEmpty())
            return koren();
        // The root is already on the stack, so it counts: with a limit of 64, the 64th level is
        // still read and the 65th is refused.
        if (cesta.size() >= CamtVypis::nejvetsiHloubka)
            return chyba(QStringLiteral("prvky jsou vnořeny hlouběji než %1 úrovní").arg(CamtVypis::nejvetsiHloubka));
        cesta.append(xml.name().toString());
        text.clear();
        const QString &jmeno = cesta.last();
        if (jmeno == u"Stmt" && uvnitrVypisu() && cesta.size() == 3) {
            videnVypis = true;
            // Each Stmt names its own account, and its entries must not inherit that of the
            // statement before.
            ucetVypisu.clear();
        } else if (jmeno == u"Bal" && uvnitrVypisu() && cesta.size() == 4) {
            // A fresh record, so that a field missing in this balance is not filled by the
            // previous one.
            zustatek = Zustatek{};
            zustatek.radek = int(xml.lineNumber());
        } else if (jmeno == u"Amt" && uvnitrVypisu() && cesta.size() == 5 && cesta[3] == u"Bal") {
            zustatek.mena = xml.attributes().value(QStringLiteral("Ccy")).toString().trimmed();
        } else if (jmeno == u"Ntry" && uvnitrVypisu() && cesta.size() == 4) {
            zaznam = Zaznam{};
            zaznam.radek = int(xml.lineNumber());
            // From here until zaznamHotov a nonzero depth means "inside an entry"; paths of its
            // fields are measured from it.
            hloubkaZaznamu = int(cesta.size());
        } else if (hloubkaZaznamu && jmeno == u"Amt" && cesta.size() == hloubkaZaznamu + 1) {
            zaznam.pohyb.mena = xml.attributes().value(QStringLiteral("Ccy")).toString().trimmed();
        } else if (hloubkaZaznamu && jmeno == u"TxDtls") {
            ++zaznam.transakci;
        }
    }

    void koren()
    {
        if (xml.name() != u"Document")
            return chyba(QStringLiteral("kořenový prvek je „%1“, ne Document").arg(xml.name()));
        if (!jeCamt053(xml.namespaceUri()))
            return chyba(QStringLiteral("prvek Document má jmenný prostor „%1“; čtou se verze camt.053.001.02 až "
                                        "camt.053.001.08")
                                 .arg(xml.namespaceUri().left(200)));
        cesta.append(QStringLiteral("Document"));
        text.clear();
    }

    // The root needs no test here, as koren lets nothing but Document onto the stack.
    bool uvnitrVypisu() const { return cesta.size() >= 3 && cesta[1] == u"BkToCstmrStmt" && cesta[2] == u"Stmt"; }

    // Hands the gathered text to the handler for the current path. Start tags clear the buffer
    // too, so a parent element sees only the text after its last child, and a leaf sees its own
    // whole text.
    void konec()
    {
        if (cesta.isEmpty())
            return;
        const QString hodnota = text.trimmed();
        // The account is Acct/Id/IBAN (six levels) or Acct/Id/Othr/Id (seven). Othr itself also
        // ends at six levels; ucetZPrvku turns it away by name.
        if (uvnitrVypisu() && cesta.size() == 6 && cesta[3] == u"Acct" && cesta[4] == u"Id")
            ucetZPrvku(hodnota);
        else if (uvnitrVypisu() && cesta.size() == 7 && cesta[3] == u"Acct" && cesta[5] == u"Othr" && cesta[6] == u"Id")
            ucetZPrvku(hodnota);
        else if (uvnitrVypisu() && cesta.size() >= 4 && cesta[3] == u"Bal")
            poleZustatku(hodnota);
        if (hloubkaZaznamu) {
            if (cesta.size() == hloubkaZaznamu)
                zaznamHotov();
            else
                poleZaznamu(hodnota);
        }
        // The name leaves the stack only now, because the handlers above read the path including
        // the element that is ending.
        cesta.removeLast();
        text.clear();
    }

    void ucetZPrvku(const QString &hodnota)
    {
        if (cesta.last() != u"IBAN" && cesta.last() != u"Id")
            return;
        // The first number found in a statement wins. The account of the whole file is that of its
        // first statement, while each movement keeps the account of its own.
        if (hodnota.isEmpty() || !ucetVypisu.isEmpty())
            return;
        ucetVypisu = hodnota;
        if (vypis.ucet.isEmpty())
            vypis.ucet = hodnota;
    }

    void poleZustatku(const QString &hodnota)
    {
        const QString relativni = cesta.mid(4).join(u'/');
        // An empty relative path means that Bal itself is ending and its fields are complete.
        if (relativni.isEmpty())
            return zustatekHotov();
        if (relativni == u"Tp/CdOrPrtry/Cd")
            zustatek.kod = hodnota;
        else if (relativni == u"Amt")
            zustatek.castka = hodnota;
        else if (relativni == u"CdtDbtInd")
            zustatek.smer = hodnota;
        else if (relativni == u"Dt/Dt" || relativni == u"Dt/DtTm")
            zustatek.datum = hodnota;
    }

    // The opening balance holds at the start of its day, so at the end of the day before; the
    // previous statement's closing balance (PRCD) at the end of its own day.
    void zustatekHotov()
    {
        // Other balance kinds are skipped before any check, so an odd amount or date in them does
        // not refuse the file.
        const bool pocatecni = zustatek.kod == u"OPBD" || zustatek.kod == u"PRCD";
        if (!pocatecni && zustatek.kod != u"CLBD")
            return;
        const QString prvek = QStringLiteral("řádek %1, prvek Bal").arg(zustatek.radek);
        QString duvod;
        const std::optional<qint64> castka = PoleVypisu::castkaHalere(zustatek.castka, false, &duvod);
        if (!castka)
            return chyba(prvek + QStringLiteral("/Amt: ") + duvod);
        if (zustatek.smer != u"CRDT" && zustatek.smer != u"DBIT")
            return chyba(prvek
                         + QStringLiteral("/CdtDbtInd: směr „%1“ není CRDT ani DBIT").arg(zustatek.smer.left(40)));
        QDate den = datum(zustatek.datum);
        if (!den.isValid())
            return chyba(prvek + QStringLiteral("/Dt: chybí platné datum zůstatku"));
        // An opening balance dated 2024-03-05 is stored under 2024-03-04; a PRCD balance dated
        // 2024-03-04 keeps its day, so both forms describe the same moment.
        if (zustatek.kod == u"OPBD")
            den = den.addDays(-1);
        const ZustatekVypisu z{zustatek.smer == u"DBIT" ? -*castka : *castka, den, zustatek.mena};
        // Several statements in one file: from the first one's opening to the last one's closing.
        if (!pocatecni)
            vypis.konecny = z;
        else if (!vypis.pocatecni.platny())
            vypis.pocatecni = z;
    }

    // The path below Ntry; version 08 wraps a party's name in Pty, dropped here to read alike.
    QString relativniCesta() const
    {
        // With an entry at depth 4,
        // Document/BkToCstmrStmt/Stmt/Ntry/NtryDtls/TxDtls/RltdPties/Dbtr/Pty/Nm becomes
        // NtryDtls/TxDtls/RltdPties/Dbtr/Nm.
        QString relativni = cesta.mid(hloubkaZaznamu).join(u'/');
        relativni.replace(QStringLiteral("/Pty/"), QStringLiteral("/"));
        return relativni;
    }

    void poleZaznamu(const QString &hodnota)
    {
        const QString relativni = relativniCesta();
        const bool prvniTransakce = zaznam.transakci <= 1;
        if (relativni == u"Amt") {
            zaznam.castka = hodnota;
            zaznam.maCastku = true;
        } else if (relativni == u"CdtDbtInd") {
            zaznam.smer = hodnota;
        } else if (relativni == u"BookgDt/Dt" || relativni == u"BookgDt/DtTm") {
            zaznam.datumZauctovani = hodnota;
        } else if (relativni == u"ValDt/Dt" || relativni == u"ValDt/DtTm") {
            zaznam.datumValuty = hodnota;
        } else if (relativni == u"AcctSvcrRef") {
            zaznam.referenceZaznamu = hodnota;
        } else if (relativni == u"RvslInd") {
            zaznam.storno = hodnota;
        } else if (relativni == u"AddtlNtryInf") {
            zaznam.dalsiInfoZaznamu = hodnota;
        } else if (prvniTransakce && relativni.startsWith(u"NtryDtls/TxDtls/")) {
            // 16 is the length of the prefix "NtryDtls/TxDtls/" just matched; change the two
            // together.
            poleTransakce(QStringView(relativni).sliced(16), hodnota);
        }
    }

    void poleTransakce(QStringView pole, const QString &hodnota)
    {
        if (pole == u"Refs/AcctSvcrRef")
            zaznam.referenceTransakce = hodnota;
        else if (pole == u"Refs/EndToEndId")
            zaznam.endToEnd = hodnota;
        else if (pole == u"RltdPties/Dbtr/Nm")
            zaznam.dluznikNazev = hodnota;
        else if (pole == u"RltdPties/Cdtr/Nm")
            zaznam.veritelNazev = hodnota;
        else if (pole == u"RltdPties/DbtrAcct/Id/IBAN" || pole == u"RltdPties/DbtrAcct/Id/Othr/Id")
            zaznam.dluznikUcet = hodnota;
        else if (pole == u"RltdPties/CdtrAcct/Id/IBAN" || pole == u"RltdPties/CdtrAcct/Id/Othr/Id")
            zaznam.veritelUcet = hodnota;
        else if (pole == u"RltdAgts/DbtrAgt/FinInstnId/ClrSysMmbId/MmbId"
                 || pole == u"RltdAgts/DbtrAgt/FinInstnId/Othr/Id")
            zaznam.dluznikBanka = hodnota;
        else if (pole == u"RltdAgts/CdtrAgt/FinInstnId/ClrSysMmbId/MmbId"
                 || pole == u"RltdAgts/CdtrAgt/FinInstnId/Othr/Id")
            zaznam.veritelBanka = hodnota;
        else if (pole == u"RmtInf/Ustrd")
            zaznam.zpravy.append(hodnota);
        else if (pole == u"RmtInf/Strd/CdtrRefInf/Ref")
            zaznam.strukturovanaReference = hodnota;
        else if (pole == u"AddtlTxInf")
            zaznam.dalsiInfoTransakce = hodnota;
    }

    // Turns the gathered texts into a movement. Any failed check leaves before the append at the
    // end, so only a complete movement joins the list.
    void zaznamHotov()
    {
        // Cleared first, so that elements following the entry are not taken for its fields.
        hloubkaZaznamu = 0;
        Pohyb &p = zaznam.pohyb;
        p.radek = zaznam.radek;
        p.ucet = ucetVypisu;
        const QString prvek = QStringLiteral("řádek %1, prvek Ntry").arg(zaznam.radek);
        if (!zaznam.maCastku)
            return chyba(prvek + QStringLiteral("/Amt: chybí částka"));
        QString duvod;
        const std::optional<qint64> castka = PoleVypisu::castkaHalere(zaznam.castka, false, &duvod);
        if (!castka)
            return chyba(prvek + QStringLiteral("/Amt: ") + duvod);
        // The second test also catches a written minus that the number no longer shows, as in
        // "-0.00".
        if (*castka < 0 || zaznam.castka.contains(u'-'))
            return chyba(prvek + QStringLiteral("/Amt: částka nesmí být záporná, směr udává CdtDbtInd"));
        if (p.mena.isEmpty())
            return chyba(prvek + QStringLiteral("/Amt: chybí měna (atribut Ccy)"));
        const bool prijem = zaznam.smer == u"CRDT";
        if (!prijem && zaznam.smer != u"DBIT")
            return chyba(prvek + QStringLiteral("/CdtDbtInd: směr „%1“ není CRDT ani DBIT").arg(zaznam.smer.left(40)));
        p.castkaHalere = prijem ? *castka : -*castka;

        p.datum = datum(zaznam.datumZauctovani);
        if (!p.datum.isValid())
            p.datum = datum(zaznam.datumValuty);
        if (!p.datum.isValid())
            return chyba(prvek + QStringLiteral("/BookgDt: chybí platné datum zaúčtování"));

        p.reference = !zaznam.referenceZaznamu.isEmpty()     ? zaznam.referenceZaznamu
                      : !zaznam.referenceTransakce.isEmpty() ? zaznam.referenceTransakce
                                                             : bezNeuvedeno(zaznam.endToEnd);
        // A reversal keeps the parties of the entry it reverses: money coming back from a payment
        // comes from its creditor, money taken back from an income goes to its debtor.
        p.storno = zaznam.storno == u"true" || zaznam.storno == u"1";
        // A plain credit takes the debtor and a plain debit the creditor; storno swaps them. A
        // credit with RvslInd true gives true != true, thus false, and the creditor is used.
        const bool odDluznika = prijem != p.storno;
        p.protiucetNazev = PoleVypisu::jednoduchyText(odDluznika ? zaznam.dluznikNazev : zaznam.veritelNazev);
        p.protiucet = ucetSBankou(odDluznika ? zaznam.dluznikUcet : zaznam.veritelUcet,
                                  odDluznika ? zaznam.dluznikBanka : zaznam.veritelBanka);
        const QString ustrd = PoleVypisu::jednoduchyText(zaznam.zpravy.join(u' '));
        p.zprava = !ustrd.isEmpty()                       ? ustrd
                   : !zaznam.dalsiInfoTransakce.isEmpty() ? PoleVypisu::jednoduchyText(zaznam.dalsiInfoTransakce)
                                                          : PoleVypisu::jednoduchyText(zaznam.dalsiInfoZaznamu);
        // Searches only the Ustrd text, not p.zprava, which may hold the bank's additional
        // information instead.
        p.vs = variabilniSymbol(ustrd);
        vypis.pohyby.append(p);
    }

    QString variabilniSymbol(const QString &ustrd) const
    {
        QString vs = PoleVypisu::normalizujVs(zaznam.strukturovanaReference);
        if (vs.isEmpty())
            vs = PoleVypisu::vsZTextu(zaznam.strukturovanaReference);
        if (vs.isEmpty())
            vs = PoleVypisu::vsZTextu(ustrd);
        if (vs.isEmpty())
            vs = PoleVypisu::vsZTextu(zaznam.endToEnd);
        return vs;
    }

    static QString bezNeuvedeno(const QString &reference)
    {
        // NOTPROVIDED is the standard filler for a missing end-to-end id. Kept as a reference, it
        // would make unrelated payments look alike.
        return reference == u"NOTPROVIDED" ? QString() : reference;
    }

    // A domestic number from Othr/Id gets its bank code from the agent when it has none.
    static QString ucetSBankou(const QString &ucet, const QString &banka)
    {
        // Account "123456789" with bank "1234" becomes "123456789/1234". An IBAN starts with a
        // letter and stays as it is, as does a number that already has a slash.
        static const QRegularExpression kodBanky(QStringLiteral("^\\d{4}$"));
        if (ucet.isEmpty() || ucet.contains(u'/') || !ucet.front().isDigit() || !kodBanky.match(banka).hasMatch())
            return ucet;
        return ucet + u'/' + banka;
    }

    // "2024-03-05" or "2024-03-05T10:15:00+01:00": the day as the bank wrote it.
    static QDate datum(const QString &text) { return QDate::fromString(text.left(10), Qt::ISODate); }

    void chybaXml()
    {
        switch (xml.error()) {
        case QXmlStreamReader::PrematureEndOfDocumentError:
            return chyba(QStringLiteral("soubor předčasně končí (je neúplný)"));
        case QXmlStreamReader::NotWellFormedError:
            return chyba(QStringLiteral("XML není správně utvořené"));
        default:
            return chyba(QStringLiteral("XML nelze přečíst"));
        }
    }

    // Keeps the first error only. A reason that begins with "řádek" already carries the line where
    // its element started; others get the reader's current line.
    void chyba(const QString &duvod)
    {
        if (!vypis.chyba.isEmpty())
            return;
        const QString misto = duvod.startsWith(QStringLiteral("řádek"))
                                      ? QString()
                                      : QStringLiteral("řádek %1: ").arg(xml.lineNumber());
        vypis.chyba = QStringLiteral("Soubor %1 není výpis camt.053: %2%3.").arg(nazevSouboru, misto, duvod);
        xml.raiseError();
    }

    QString nazevSouboru;
    QXmlStreamReader xml;
    Vypis vypis;
    QStringList cesta;
    QString text;
    QString ucetVypisu;
    bool videnVypis = false;
    Zaznam zaznam;
    Zustatek zustatek;
    // Zero outside an entry, otherwise the stack size at its Ntry tag.
    int hloubkaZaznamu = 0;
};

} // namespace

Vypis CamtVypis::zeSouboru(const QString &cesta)
{
    const ObsahSouboru obsah = SouborVypisu::nacti(cesta);
    // A loading error is passed on as it came, without the camt.053 wording.
    if (!obsah.chyba.isEmpty())
        return Vypis{{}, {}, obsah.chyba};
    return zDat(obsah.data, SouborVypisu::nazev(cesta));
}

Vypis CamtVypis::zDat(const QByteArray &data, const QString &nazevSouboru)
{
    return CteniCamt(nazevSouboru).precti(data);
}
