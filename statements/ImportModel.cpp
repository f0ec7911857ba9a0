/*
 * Holds the rows of an import for a table view and lets the user change what becomes of each one.
 * nastav replaces all rows at once; after that a row changes through prepniVynechani, zvolNavrh,
 * zmenNavrh or setData, which work on its list of proposals, the index of the chosen one and the
 * flag that leaves it out. Each change announces the whole row, since its texts, tooltip and grey
 * colour depend on that state. The caller reads the outcome back through radky().
 */
#include "statements/ImportModel.h"

#include "data/CisloUctu.h"
#include "data/Formatovani.h"
#include "statements/PoleVypisu.h"

#include <QBrush>
#include <QLocale>
#include <QPalette>

#include <algorithm>

ImportModel::ImportModel(QObject *parent) : QAbstractTableModel(parent) { }

void ImportModel::nastav(const QList<Vypisy::RadekImportu> &radky)
{
    // The reset tells the views to drop their indexes and selection, as the new rows have nothing
    // to do with the old ones.
    beginResetModel();
    m_radky = radky;
    endResetModel();
}

void ImportModel::prepniVynechani(int radek)
{
    if (radek < 0 || radek >= m_radky.size())
        return;
    Vypisy::RadekImportu &r = m_radky[radek];
    const Vypisy::DruhNavrhu d = r.navrh().druh;
    // These two kinds cannot be switched, so Space or Delete on such a row changes nothing and
    // sends no signal.
    if (d == Vypisy::DruhNavrhu::Nelze || d == Vypisy::DruhNavrhu::UzImportovano)
        return;
    r.vynechan = !r.vynechan;
    emit dataChanged(index(radek, 0), index(radek, PocetSloupcu - 1));
}

void ImportModel::zvolNavrh(int radek, const Vypisy::Navrh &navrh)
{
    if (radek < 0 || radek >= m_radky.size())
        return;
    Vypisy::RadekImportu &r = m_radky[radek];
    // The kind and the payment's id decide whether two proposals are the same; differences in
    // their texts do not count. This keeps a payment picked twice by hand from being listed twice.
    const auto stejny = std::find_if(r.moznosti.cbegin(), r.moznosti.cend(), [&navrh](const Vypisy::Navrh &n) {
        return n.druh == navrh.druh && n.id_platba == navrh.id_platba;
    });
    if (stejny == r.moznosti.cend()) {
        r.moznosti.append(navrh);
        r.vybrana = int(r.moznosti.size()) - 1;
    } else {
        // The row's own proposal is selected as it is, and the one passed in is not copied over
        // it.
        r.vybrana = int(stejny - r.moznosti.cbegin());
    }
    // Choosing a proposal is taken as a wish to import the row, so one left out before comes back.
    r.vynechan = false;
    emit dataChanged(index(radek, 0), index(radek, PocetSloupcu - 1));
}

void ImportModel::zmenNavrh(int radek, const Vypisy::Navrh &navrh)
{
    if (radek < 0 || radek >= m_radky.size() || m_radky.at(radek).moznosti.isEmpty())
        return;
    Vypisy::RadekImportu &r = m_radky[radek];
    // Replaced in place: the index of the chosen proposal stays valid and the flag for leaving the
    // row out is untouched. The guard above is needed because a row without proposals has nothing
    // at that index.
    r.moznosti[r.vybrana] = navrh;
    emit dataChanged(index(radek, 0), index(radek, PocetSloupcu - 1));
}

int ImportModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_radky.size());
}

int ImportModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : PocetSloupcu;
}

QString ImportModel::znacka(const Vypisy::RadekImportu &r)
{
    // The other proposals the row may switch to (Enter or F2), counted.
    const qsizetype dalsich = r.moznosti.size() - 1;
    if (dalsich <= 0)
        return {};
    // Czech uses a different form from five up: three proposals give " (+2 další)", six give " (+5
    // dalších)".
    return dalsich < 5 ? QStringLiteral(" (+%1 další)").arg(dalsich) : QStringLiteral(" (+%1 dalších)").arg(dalsich);
}

QString ImportModel::textNavrhu(const Vypisy::RadekImportu &r) const
{
    // The mark comes last, also for a left-out row, because RoleZnacka promises the grid that it
    // is the end of this text.
    return (r.vynechan ? QStringLiteral("Vynecháno (%1)").arg(r.navrh().text) : r.navrh().text) + znacka(r);
}

// The proposal's whole sentence, and the other proposals of the row listed below it.
QString ImportModel::popisNavrhu(const Vypisy::RadekImportu &r) const
{
    const Vypisy::Navrh &n = r.navrh();
    QString popis = n.popis.isEmpty() ? n.text : n.popis;
    if (r.vynechan)
        popis = QStringLiteral("Vynecháno, nezapíše se. Návrh: ") + popis;
    if (r.moznosti.size() > 1) {
        popis += QStringLiteral("\n\nDalší návrhy (Enter nebo F2):");
        for (int i = 0; i < r.moznosti.size(); ++i) {
            if (i != r.vybrana)
                popis += QStringLiteral("\n• ") + r.moznosti.at(i).text;
        }
    }
    return popis;
}

QString ImportModel::protistrana(const Pohyb &p)
{
    const QString nazev = p.protiucetNazev.trimmed();
    const QString ucet = CisloUctu::ProZobrazeni(p.protiucet);
    return nazev.isEmpty() ? ucet : (ucet.isEmpty() ? nazev : nazev + QStringLiteral(", ") + ucet);
}

QString ImportModel::zprava(const Pohyb &p)
{
    // Both values go into one arg call, so a "%1" inside the bank's message is not taken for a
    // placeholder. The trim removes the space left over when the message is empty.
    return p.vs.isEmpty() ? p.zprava : QStringLiteral("VS %1 %2").arg(p.vs, p.zprava).trimmed();
}

QVariant ImportModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_radky.size())
        return {};
    const Vypisy::RadekImportu &r = m_radky.at(index.row());
    const Pohyb &p = r.pohyb;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Datum:
            return QLocale(QLocale::Czech, QLocale::Czechia).toString(p.datum, QStringLiteral("dd.MM.yyyy"));
        case Castka:
            // A movement in another currency is not crowns: it shows its own.
            return PoleVypisu::jinaMena(p.mena) ? PoleVypisu::castkaVMene(p.castkaHalere, p.mena)
                                                : FormatujCenu(zHaleru(p.castkaHalere));
        case Protistrana:
            return protistrana(p);
        case Zprava:
            return zprava(p);
        case Navrh:
            return textNavrhu(r);
        }
        return {};
    case Qt::EditRole:
        // The editor gets the index of the chosen proposal, not its text; setData takes the same
        // index back.
        return index.column() == Navrh ? QVariant(r.vybrana) : data(index, Qt::DisplayRole);
    case RoleZnacka:
        return index.column() == Navrh ? QVariant(znacka(r)) : QVariant();
    // The texts keep the order of r.moznosti, so a position in this list is the index used under
    // the edit role.
    case RoleMoznosti: {
        QStringList texty;
        for (const Vypisy::Navrh &n : r.moznosti)
            texty << n.text;
        return texty;
    }
    case Qt::TextAlignmentRole:
        return index.column() == Castka ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                        : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (!r.zapise())
            return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
        return {};
    case Qt::ToolTipRole:
        // The counterparty and the message are cut short in a narrow window: whole here.
        switch (index.column()) {
        case Protistrana:
            return protistrana(p);
        case Zprava:
            return zprava(p);
        }
        // Reached by the remaining columns, so the day and the amount explain the proposal too.
        return popisNavrhu(r);
    }
    return {};
}

QVariant ImportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Indexed by Sloupec, so the titles have to follow the order of that enum and grow along with
    // it.
    static const char *const titulky[] = {"Datum", "Částka", "Protistrana", "Zpráva", "Návrh"};
    return section >= 0 && section < PocetSloupcu ? QString::fromUtf8(titulky[section]) : QVariant();
}

Qt::ItemFlags ImportModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // With a single proposal there is nothing to switch to, so the cell does not open an editor.
    if (index.isValid() && index.column() == Navrh && index.row() < m_radky.size()
        && m_radky.at(index.row()).moznosti.size() > 1)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ImportModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != Navrh || index.row() >= m_radky.size())
        return false;
    Vypisy::RadekImportu &r = m_radky[index.row()];
    const int volba = value.toInt();
    // An index outside the row's proposals is refused before anything is changed, which keeps
    // `vybrana` valid for the other methods.
    if (volba < 0 || volba >= r.moznosti.size())
        return false;
    r.vybrana = volba;
    r.vynechan = false;
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), PocetSloupcu - 1));
    return true;
}
