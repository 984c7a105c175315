/*
 * Keeps a cash-drawer count as display text and sends drawer records through four use cases. Each
 * denomination setter turns a piece count into a formatted subtotal in its field, then re-sums
 * every field by pulling the digits back out of the texts and notifies listeners, so the texts are
 * the only per-row data kept. The four coroutines each await one use case, fold its outcome into a
 * state field or the held record, and notify once at the end; three of them mark their state
 * loading first without notifying.
 */
#include "presentation/providers/saldo_kasir_provider.h"

#include "services/amount_format.h"
#include "services/diagnostics.h"

#include <limits>

SaldoKasirProvider::SaldoKasirProvider(std::shared_ptr<CheckCashier> checkCashier,
                                       std::shared_ptr<CreateCashierCash> createCashierCash,
                                       std::shared_ptr<CreateSaldoKasir> createSaldoKasir,
                                       std::shared_ptr<GetSaldoKasirByDate> getSaldoKasirByDate)
    : m_checkCashier(std::move(checkCashier)),
      m_createCashierCash(std::move(createCashierCash)),
      m_createSaldoKasir(std::move(createSaldoKasir)),
      m_getSaldoKasirByDate(std::move(getSaldoKasirByDate)) {}

// __builtin_mul_overflow writes the product and reports whether it overflowed; on overflow the
// amount is pinned to the qint64 limit with the sign the true product would have had. Example: 3
// pieces of 75000 give 225000, formatted as "Rp. 225,000".
QString SaldoKasirProvider::subtotalText(qint64 count, qint64 denomination) {
    qint64 amount = 0;
    if (__builtin_mul_overflow(count, denomination, &amount))
        amount = (count < 0) != (denomination < 0) ? std::numeric_limits<qint64>::min()
                                                   : std::numeric_limits<qint64>::max();
    const bool negative = amount < 0;
    // The magnitude is computed in unsigned arithmetic so the qint64 minimum, which has no
    // positive counterpart, still converts: -(min + 1) is the maximum, and adding 1 after the cast
    // gives 9223372036854775808 without signed overflow.
    const quint64 magnitude =
        negative ? static_cast<quint64>(-(amount + 1)) + 1u : static_cast<quint64>(amount);
    return (negative ? QStringLiteral("-Rp. ") : QStringLiteral("Rp. ")) +
           AmountFormat::groupDigits(magnitude, QLatin1Char(','));
}

// Shared by the eleven setters: write one row, re-sum all rows, then notify, so listeners never
// see a row and the total out of step.
void SaldoKasirProvider::setRow(QString& field, qint64 count, qint64 denomination) {
    field = subtotalText(count, denomination);
    calculateAll();
    notifyListeners();
}

void SaldoKasirProvider::setTotal100rb(qint64 count) { setRow(total100rb, count, 100000); }
void SaldoKasirProvider::setTotal75rb(qint64 count) { setRow(total75rb, count, 75000); }
void SaldoKasirProvider::setTotal50rb(qint64 count) { setRow(total50rb, count, 50000); }
void SaldoKasirProvider::setTotal20rb(qint64 count) { setRow(total20rb, count, 20000); }
void SaldoKasirProvider::setTotal10rb(qint64 count) { setRow(total10rb, count, 10000); }
void SaldoKasirProvider::setTotal5rb(qint64 count) { setRow(total5rb, count, 5000); }
void SaldoKasirProvider::setTotal2rb(qint64 count) { setRow(total2rb, count, 2000); }
void SaldoKasirProvider::setTotal1rb(qint64 count) { setRow(total1rb, count, 1000); }
void SaldoKasirProvider::setTotal500(qint64 count) { setRow(total500, count, 500); }
void SaldoKasirProvider::setTotal200(qint64 count) { setRow(total200, count, 200); }
void SaldoKasirProvider::setTotal100(qint64 count) { setRow(total100, count, 100); }

void SaldoKasirProvider::calculateAll() {
    qint64 sum = 0;
    // Adds the number read from each row text; once the running sum would pass the qint64 maximum
    // it is held at that maximum for the remaining rows.
    for (const QString* text : {&total100rb, &total75rb, &total50rb, &total20rb, &total10rb,
                                &total5rb, &total2rb, &total1rb, &total500, &total200, &total100}) {
        if (__builtin_add_overflow(sum, extrackNumber(*text), &sum))
            sum = std::numeric_limits<qint64>::max();
    }
    totalSaldo = sum;
}

// Only ASCII digits are kept, so the "Rp. " prefix and the comma separators vanish: "Rp. 225,000"
// reads back as 225000. With no digits the string is empty, toLongLong rejects it, and 0 comes
// back.
qint64 SaldoKasirProvider::extrackNumber(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, 10);
    return ok ? value : 0;
}

// Puts every row back to the same "Rp. 0" text the fields start with and zeroes the total directly
// instead of re-summing; request states and the held record are left as they are.
void SaldoKasirProvider::reset() {
    for (QString* text : {&total100rb, &total75rb, &total50rb, &total20rb, &total10rb, &total5rb,
                          &total2rb, &total1rb, &total500, &total200, &total100})
        *text = QStringLiteral("Rp. 0");
    totalSaldo = 0;
    notifyListeners();
}

QCoro::Task<void> SaldoKasirProvider::sendSaldoKasir(SaldoKasirModel record) {
    // The loading mark is not announced; listeners hear only the final state, from the single
    // notify at the end.
    sendSaldoKasirState = RequestState::loading;
    const Outcome<SaldoKasirModel> outcome = co_await m_createSaldoKasir->execute(std::move(record));
    // On failure the error text is discarded and saldoKasir keeps its earlier value; only a
    // success replaces it.
    outcome.fold([this](const QString&) { sendSaldoKasirState = RequestState::error; },
                 [this](const SaldoKasirModel& reply) {
                     sendSaldoKasirState = RequestState::loaded;
                     saldoKasir = reply;
                 });
    notifyListeners();
}

QCoro::Task<void> SaldoKasirProvider::getSaldoKasir() {
    const Outcome<SaldoKasirModel> outcome = co_await m_getSaldoKasirByDate->execute();
    // A failed fetch keeps the record held before.
    outcome.fold([](const QString&) {}, [this](const SaldoKasirModel& reply) { saldoKasir = reply; });
    notifyListeners();
}

QCoro::Task<void> SaldoKasirProvider::checkCahierDaily() {
    checkCahierDailyState = RequestState::loading;
    const Outcome<QString> outcome = co_await m_checkCashier->execute();
    outcome.fold([this](const QString&) { checkCahierDailyState = RequestState::error; },
                 [this](const QString& text) {
                     // The success text is only written to diagnostics; nothing from it is stored
                     // on the provider.
                     Diagnostics::write(text);
                     checkCahierDailyState = RequestState::loaded;
                 });
    notifyListeners();
}

QCoro::Task<void> SaldoKasirProvider::sendCashKasir(KasirModel record) {
    sendCashKasirState = RequestState::loading;
    const Outcome<QString> outcome = co_await m_createCashierCash->execute(std::move(record));
    outcome.fold([this](const QString&) { sendCashKasirState = RequestState::error; },
                 [this](const QString&) { sendCashKasirState = RequestState::loaded; });
    notifyListeners();
}
