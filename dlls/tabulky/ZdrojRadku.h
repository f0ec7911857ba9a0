// The rows of a grid's whole result, read in order: from an independent copy when the model
// offers kopieProExport(), otherwise from the model itself, fetching what it has not fetched yet.
#pragma once

#include <QAbstractItemModel>
#include <QPointer>
#include <functional>
#include <memory>

class ZdrojRadku
{
public:
    explicit ZdrojRadku(QAbstractItemModel *modelMrizky);
    ~ZdrojRadku();
    ZdrojRadku(const ZdrojRadku &) = delete;
    ZdrojRadku &operator=(const ZdrojRadku &) = delete;

    // False with chyba() when the model offers a copy but cannot make one.
    bool otevri();
    // The model the rows come from (valid after otevri()).
    QAbstractItemModel *model() const { return m_model; }
    // Hands every row to `radek` in order; stops at the first false it returns.
    // False with chyba() when a row could not be read or written.
    bool projdi(const std::function<bool(int row)> &radek);
    QString chyba() const { return m_chyba; }

private:
    bool nactiDalsi(int *row);

    QAbstractItemModel *m_modelMrizky;
    QAbstractItemModel *m_model = nullptr;
    std::unique_ptr<QAbstractItemModel> m_kopie;
    QString m_chyba;
};
