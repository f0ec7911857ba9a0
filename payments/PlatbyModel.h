// The rows of the payments overview as the overview frame's model, read from the database a
// batch at a time as the grid scrolls, on a read-only transaction of their own, and held
// compactly: amounts as whole cents, dates as day numbers, names shared. The model declares its
// own columns and colours, as they follow from the compact row.
#pragma once

#include "frames/PrehledModel.h"
#include "payments/PlatbyDotaz.h"

#include <QDate>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Connection;
class Query;
class ReadConnection;
class ReadCursor;

class PlatbyModel : public PrehledModel
{
    Q_OBJECT
    Q_PROPERTY(QString chybaCteni READ chybaCteni)

public:
    // The grid's columns, in order.
    enum Sloupce {
        Ucet,
        Smer,
        Kategorie,
        Vystaveno,
        Splatnost,
        KUhrade,
        DatumUhrazeni,
        Uhrazeno,
        Poznamka,
        Rozdil,
        Firma,
        PocetSloupcu
    };

    // `spojeni`: the program's connection; the model reads through a connection of its own to
    // the same database.
    explicit PlatbyModel(Connection &spojeni, QObject *parent = nullptr);

    void nastavHodiny(std::function<QDate()> hodiny) { m_hodiny = std::move(hodiny); }
    ~PlatbyModel() override;

    // Rows read at a time.
    void setDavka(int davka) { m_davka = qMax(1, davka); }
    int davka() const { return m_davka; }
    // Rows the export's copy holds at a time.
    void setDavkaExportu(int davka) { m_davkaExportu = qMax(1, davka); }
    // Up to how many payments a block of a long period is sorted by the engine rather than
    // walked through its index.
    void setNejvicKSerazeni(qint64 pocet) { m_nejvicKSerazeni = pocet; }

    // Gives up the rows held and the open result, then opens the query's statement and reads
    // its first batch. Throws DbError; the model is then empty.
    void otevri(const Query &dotaz);
    // The same for the overview of a filter, read in parts: the eight total rows from one
    // aggregate, then the paid and the unpaid payments each newest first through an index,
    // merged a day at a time and ordered within a day by the account's name. Rows, order and
    // sums are those of the overview's whole statement.
    void otevri(const FiltrPlateb &filtr);
    // The next naplnZ opens the overview of this filter in parts rather than the statement it is
    // given, when the period is longer than a quarter of a year.
    void nastavFiltr(const FiltrPlateb &filtr) { m_dalsiFiltr = filtr; }
    void naplnZ(Query &dotaz) override;
    void vyprazdni() override;

    // The row of a payment, reading further batches until it is found; -1 when it is not there.
    int najdi(int idPlatba);
    int najdi(const QString &pole, const QVariant &value) override;
    // Whether every row of the result has been read.
    bool vseNacteno() const { return !zbyvaCist(); }

    int pozice(int row) const;
    int idPlatba(int row) const;
    bool jePlatba(int row) const;
    bool jeUhrazena(int row) const;
    // Whole cents; NULL gives 0.
    qint64 uhrazenoHalere(int row) const;
    qint64 kUhradeHalere(int row) const;
    // Whether the last result has the field, and a field of a row by its name (any letter case),
    // as the data layer gives it; datum_razeni is worked out from the two dates.
    bool maPole(const QString &pole) const override;
    QVariant hodnota(int row, const QString &pole) const override;

    // A new model of the same result on its own cursor, for the spreadsheet export: it holds
    // one batch at a time. nullptr when the result cannot be read.
    Q_INVOKABLE QAbstractItemModel *kopieProExport() const;
    QString chybaCteni() const { return m_chybaCteni; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // Adds the export's roles: a total row, a money column.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    // Reading a further batch failed; the rows read so far stay.
    void chybaPriCteni(const QString &zprava);

protected:
    QVariant hodnotaSloupce(int row, int sloupec) const override;
    void sloupceZmeneny() override;

private:
    struct Radek
    {
        qint64 kUhrade;
        qint64 uhrazeno;
        qint64 rozdil;
        qint32 id;
        qint32 vystaveno; // day numbers
        qint32 splatnost;
        qint32 uhrazeni;
        quint32 poznamka; // indexes of shared texts, 0 for NULL
        quint32 ucet;
        quint32 kategorie;
        quint32 firma;
        quint8 pozice;
        char smer; // 0 for NULL
    };
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };

    // One result read forward; a row read ahead waits in `radek` while `maRadek`.
    struct Proud
    {
        std::unique_ptr<ReadCursor> kurzor;
        std::vector<int> pole; // columns for the fields kept, -1 when missing
        int sloupecUctu = -1;
        bool maRadek = false;
        Radek radek{};
        int poradiUctu = 0;
    };

    void pripojAOtevri();
    void otevriKurzor();
    void otevriCasti();
    // About how many payments the paid and the unpaid block hold, counted with the total rows:
    // enough to choose how a block is read, never what it holds.
    struct PocetVBlocich
    {
        qint64 uhrazenych = 0;
        qint64 neuhrazenych = 0;
    };
    PocetVBlocich nactiSoucty();
    Proud otevriProud(const Query &dotaz);
    void nactiDavku(bool nahradit);
    void ctiRadky(std::vector<Radek> &cil, int pocet);
    void ctiPoDnech(std::vector<Radek> &cil, int pocet);
    bool ctiRadek(Proud &p, Radek &r);
    void dopredu(Proud &p);
    bool zbyvaCist() const;
    bool pripravDen();
    void zavriProudy();
    void zapomenTexty();
    quint32 text(const ReadCursor &kurzor, int col);
    quint32 text(const QString &s);
    int najdiRadek(const std::function<bool(int row)> &shoda);
    QVariant surova(const Radek &r, int pole) const;
    QVariant barvaPisma(int row, const QString &pole) const;

    Connection &m_spojeniProgramu;
    std::shared_ptr<ReadConnection> m_spojeni;
    std::vector<Proud> m_proudy;
    std::deque<Radek> m_pripravene; // rows of a day put in order, not yet handed out
    std::optional<FiltrPlateb> m_filtr; // set when the overview is read in parts
    std::optional<FiltrPlateb> m_dalsiFiltr;
    qint64 m_nejvicKSerazeni = 4096;
    std::unordered_map<int, int> m_poradiUctu; // account -> place of its name
    std::vector<Radek> m_radky;
    std::vector<QString> m_texty;
    std::unordered_map<std::string, quint32, Hash, std::equal_to<>> m_indexTextu;
    std::vector<int> m_pole; // columns of the result for the fields kept, -1 when missing
    std::vector<int> m_poleSloupcu; // the field kept for each shown column, -1 for none
    QString m_textDotazu;
    QVariantHash m_parametry;
    // The day the colours of overdue and due rows compare with, read at each painting, so that
    // they follow the clock across midnight; tests put a clock of their own in.
    std::function<QDate()> m_hodiny = [] {
        return QDate::currentDate();
    };
    int m_davka = 256;
    int m_davkaExportu = 4096;
    bool m_proExport = false;
    QString m_chybaCteni;
};
