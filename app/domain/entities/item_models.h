#pragma once

#include <QByteArrayView>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class StrictJsonReader;

// One catalogue item; in the cart, the same record whose qty is the quantity sold.
// Immutable and implicitly shared: copying a record costs one reference count.
class ItemModels {
public:
    ItemModels(); // an empty record: empty texts, zero amounts
    ItemModels(QString barcode, double discJual, qint64 discRp, QString gambar, qint64 hargaBeli,
               qint64 hargaDisc, qint64 hargaJual, QString kodeBarang, QString namaBarang,
               QString kodeSatuan, QString kodeSubKategori, QString kodeSupplier, qint64 qty);

    const QString& barcode() const { return d->barcode; }
    double discJual() const { return d->discJual; }
    qint64 discRp() const { return d->discRp; }
    const QString& gambar() const { return d->gambar; }
    qint64 hargaBeli() const { return d->hargaBeli; }
    qint64 hargaDisc() const { return d->hargaDisc; }
    qint64 hargaJual() const { return d->hargaJual; }
    const QString& kodeBarang() const { return d->kodeBarang; }
    const QString& namaBarang() const { return d->namaBarang; }
    const QString& kodeSatuan() const { return d->kodeSatuan; }
    const QString& kodeSubKategori() const { return d->kodeSubKategori; }
    const QString& kodeSupplier() const { return d->kodeSupplier; }
    qint64 qty() const { return d->qty; }

    // Reads one JSON object: all thirteen keys required; texts must be JSON strings, amounts
    // JSON integers written without fraction or exponent; "disc_jual" a number or a text
    // holding a decimal number (blanks around it ignored). Raises ParseError otherwise.
    static ItemModels fromJson(QByteArrayView objectJson);
    static ItemModels fromJson(StrictJsonReader& reader);

    ItemModels copyWith(qint64 qty) const;

    // ItemModels(kode, barcode, nama, discRp, discJual, discRp, hargaJual, hargaBeli, hargaDisc)
    QString toString() const;

    // Over code, barcode, name, the two discounts and the three prices; never qty.
    bool operator==(const ItemModels& other) const;
    bool operator!=(const ItemModels& other) const { return !(*this == other); }

    // The shortest text that reads back as `value`, always with a fraction (0.0, 12.5).
    static QString realText(double value);

private:
    struct Data {
        QString barcode;
        double discJual = 0;
        qint64 discRp = 0;
        QString gambar;
        qint64 hargaBeli = 0;
        qint64 hargaDisc = 0;
        qint64 hargaJual = 0;
        QString kodeBarang;
        QString namaBarang;
        QString kodeSatuan;
        QString kodeSubKategori;
        QString kodeSupplier;
        qint64 qty = 0;
    };
    explicit ItemModels(std::shared_ptr<const Data> data) : d(std::move(data)) {}

    std::shared_ptr<const Data> d;
};

// Hash over the fields equality compares, so equal records hash alike.
size_t qHash(const ItemModels& item, size_t seed = 0) noexcept;

template <> struct std::hash<ItemModels> {
    size_t operator()(const ItemModels& item) const noexcept { return qHash(item); }
};

// A JSON array of item objects, in order; one bad element fails the whole list.
QList<ItemModels> listItemModelFromJson(QByteArrayView arrayJson);
