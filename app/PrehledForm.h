// The frame of every overview window: a panel of filters with the buttons "Filtrov&at",
// "Zruš filtr" and "&Zavřít" at its right edge, and a read-only grid over the whole result of
// the window's own query. A window declares its columns, its filters, its SQL and its edit command.
#pragma once

#include "PrehledModel.h"
#include "Prikaz.h"
#include "Query.h"

#include <QWidget>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class THtmlCombo;

class TFormPrehled : public QWidget
{
    Q_OBJECT

public:
    ~TFormPrehled() override;

    // Rebuilds and reopens the query and places the cursor on the row with that key (if > 0).
    void SQL_Refresh(int PKtereID);
    void EditujVybrany();

    QTableView *dbgrdPrehled = nullptr;
    QPushButton *btnFiltrovat = nullptr;
    QPushButton *btnZrusFiltr = nullptr;
    QPushButton *btnBtnZavrit = nullptr;
    THtmlCombo *hcAktivni = nullptr;

    PrehledModel *model() const { return m_model; }
    Query &QPrehled() { return m_query; }
    // The key of the row under the cursor, 0 when the grid is empty.
    int aktualniKlic() const;
    int aktualniRadek() const;

protected:
    TFormPrehled(const QString &caption, const QString &klicovySloupec, QWidget *parent = nullptr);

    // The window's declaration.
    virtual QStringList pevneRadky() const = 0;
    virtual void PridejPodminky();
    virtual void PridejRazeni() = 0;
    virtual void NaplnFiltry();
    virtual void zrusFiltry();
    // Opens the edit dialog of the row; true when it was saved.
    virtual bool otevriEdit(int id);
    // When the lent edit command is enabled: with every change of the data or the cursor
    // while there are rows, or only at the end of each refresh, by whether it found rows.
    enum class PravidloEditace { podleDat, poObnoveni };
    // The rule of the edit command, run on every change of the data or the cursor.
    virtual void zmenaDat();
    // The rule run at the end of SQL_Refresh.
    virtual void poObnoveni();
    void SestavSQL();

    // Building blocks.
    void pridejSloupec(const QString &pole, const QString &titulek,
                       Qt::Alignment zarovnani = Qt::AlignLeft | Qt::AlignVCenter,
                       PrehledModel::Formatter formatovani = {});
    THtmlCombo *pridejFiltr(const QString &popisek, const QString &jmeno, bool enterDalsi = true);
    THtmlCombo *pridejFiltrAktivni();
    // Fills a filter from the database: first "all" with "-1", then one item per row of `sql`
    // (its "nazev" shown, its `klicPole` as the value).
    void naplnFiltrZDatabaze(THtmlCombo *combo, const QString &vsechny, const QString &sql,
                             const QString &klicPole, const QString &textChyby);
    // "AND <sloupec> = '<A|N>' " by the position of hcAktivni.
    void pridejPodminkuAktivni(const QString &sloupec = QStringLiteral("aktivni"));
    void pujcEditaci(Prikaz prikaz, PravidloEditace pravidlo = PravidloEditace::podleDat);
    void povolEditaci(bool enabled);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void umistiKurzor(int PKtereID);
    void prizpusobSloupce();
    void vratEditaci();

    QString m_klic;
    QHBoxLayout *m_filtry;
    PrehledModel *m_model;
    Query m_query;
    std::optional<Prikaz> m_editace;
    PravidloEditace m_pravidlo = PravidloEditace::podleDat;
};
