/*
 * Fills the demo database with sixty generated people through PersonnelRegister::insertPerson.
 * Each value is derived from the person's number by modulo arithmetic, so every run gives the same
 * people, with hire and leaving dates placed relative to today. The hourly wage uses the normal
 * period minutes of the person's group, read once per group before the loop.
 */
#include "PersonnelRegister.h"
#include "shell/Demo.h"
#include "storage/TDmod.h"

#include <QStringList>

namespace {

// About sixty people, card numbers 00001 to 00060: 1 to 20 in "Merkez" (group 1), 21 to 60 in "Üretim"
// (group 2), whose crews are 21 to 34 "Sabah", 35 to 47 "Akşam" and 48 to 60 "Gece". 19 and 45 left at the
// end of last month; 58 to 60 joined on the first of this month.
const QStringList MaleNames = {
    QStringLiteral("Ahmet"),   QStringLiteral("Mehmet"), QStringLiteral("Mustafa"),  QStringLiteral("Ali"),
    QStringLiteral("Hüseyin"), QStringLiteral("Hasan"),  QStringLiteral("İbrahim"),  QStringLiteral("İsmail"),
    QStringLiteral("Osman"),   QStringLiteral("Yusuf"),  QStringLiteral("Murat"),    QStringLiteral("Ömer"),
    QStringLiteral("Ramazan"), QStringLiteral("Halil"),  QStringLiteral("Süleyman"), QStringLiteral("Kemal"),
    QStringLiteral("Emre"),    QStringLiteral("Burak"),  QStringLiteral("Serkan"),   QStringLiteral("Orhan"),
    QStringLiteral("Cem"),     QStringLiteral("Volkan"), QStringLiteral("Erkan"),
};
const QStringList FemaleNames = {
    QStringLiteral("Ayşe"),   QStringLiteral("Fatma"),   QStringLiteral("Emine"),  QStringLiteral("Hatice"),
    QStringLiteral("Zeynep"), QStringLiteral("Elif"),    QStringLiteral("Meryem"), QStringLiteral("Zehra"),
    QStringLiteral("Merve"),  QStringLiteral("Özlem"),   QStringLiteral("Büşra"),  QStringLiteral("Derya"),
    QStringLiteral("Sevgi"),  QStringLiteral("Yasemin"), QStringLiteral("Şükran"), QStringLiteral("Gülsüm"),
};
const QStringList Surnames = {
    QStringLiteral("Yılmaz"), QStringLiteral("Kaya"),    QStringLiteral("Demir"),    QStringLiteral("Şahin"),
    QStringLiteral("Çelik"),  QStringLiteral("Yıldız"),  QStringLiteral("Yıldırım"), QStringLiteral("Öztürk"),
    QStringLiteral("Aydın"),  QStringLiteral("Özdemir"), QStringLiteral("Arslan"),   QStringLiteral("Doğan"),
    QStringLiteral("Kılıç"),  QStringLiteral("Aslan"),   QStringLiteral("Çetin"),    QStringLiteral("Kara"),
    QStringLiteral("Koç"),    QStringLiteral("Kurt"),    QStringLiteral("Özkan"),    QStringLiteral("Şimşek"),
    QStringLiteral("Polat"),  QStringLiteral("Korkmaz"), QStringLiteral("Erdoğan"),  QStringLiteral("Güneş"),
    QStringLiteral("Aksoy"),  QStringLiteral("Tekin"),   QStringLiteral("Bulut"),    QStringLiteral("Keskin"),
    QStringLiteral("Ünal"),   QStringLiteral("Avcı"),    QStringLiteral("Uçar"),
};
const QStringList BursaDistricts = {QStringLiteral("Nilüfer"), QStringLiteral("Osmangazi"),
                                    QStringLiteral("Yıldırım"), QStringLiteral("Gemlik"),
                                    QStringLiteral("İnegöl")};

constexpr int People = 60;

// For example, 28 is a multiple of 7 and gets 2, while 29 gets 1.
int departmentOf(int number)
{
    if (number <= 8)
        return 4; // İdari İşler
    if (number <= 14)
        return 3; // Depo
    if (number <= 20)
        return 2;                   // Kalite Kontrol
    return number % 7 == 0 ? 2 : 1; // Üretim, with a few quality inspectors on the crews
}

// 1 and 2 get 5 and 3 to 8 get 4. From 9 on, numbers ending in 1 get 3, other multiples of 4 get 2
// and the rest get 1, so 24 gets 2 and 25 gets 1.
int jobOf(int number)
{
    if (number <= 8)
        return number <= 2 ? 5 : 4; // Şoför, Memur
    if (number % 10 == 1)
        return 3;                   // Formen
    return number % 4 == 0 ? 2 : 1; // Usta, Operatör
}

PersonnelRegister::Person demoPerson(int number, const QDate &today, int periodMinutes)
{
    // Every third number is female.
    const bool female = number % 3 == 0;
    const QStringList &names = female ? FemaleNames : MaleNames;
    const bool office = number <= 20;
    // Office number 10 gets 32000 + 1 × 3500 = 35500; production number 25 gets 26000 + 1 × 1800 =
    // 27800.
    const double salary = office ? 32000 + (number % 9) * 3500 : 26000 + (number % 6) * 1800;
    const double hourly = PersonnelRegister::normalHourlyWage(salary, periodMinutes);
    const int department = departmentOf(number);
    // 1 to 11 years back, month 1 to 12, day 1 to 27, so every combination is a valid date.
    QDate hired(today.year() - 1 - number % 11, 1 + number % 12, 1 + number % 27);
    if (number >= 58)
        hired = QDate(today.year(), today.month(), 1);
    // The day before the first of the current month.
    const QDate lastMonthEnd = QDate(today.year(), today.month(), 1).addDays(-1);

    PersonnelRegister::Person person;
    QVariantMap &v = person.values;
    // Zero-padded to five digits: 7 becomes "00007".
    v[QStringLiteral("PKNO")] = QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
    v[QStringLiteral("SICILNO")] = QStringLiteral("S%1").arg(1000 + number);
    // The index is number × 7 modulo the list size, which spreads names across neighbouring
    // numbers.
    v[QStringLiteral("AD")] = names.at((number * 7) % names.size());
    v[QStringLiteral("SOYAD")] = Surnames.at((number * 11) % Surnames.size());
    v[QStringLiteral("GRUP")] = office ? 1 : 2;
    v[QStringLiteral("BOLUM")] = department;
    v[QStringLiteral("SERVIS")] = 1 + number % 3;
    // SIRKET is 2 for numbers 12 to 14 and 1 for the rest.
    v[QStringLiteral("SIRKET")] = number >= 12 && number <= 14 ? 2 : 1;
    // DURUM is 3 for 57, 2 for other multiples of 5 and 1 for the rest.
    v[QStringLiteral("DURUM")] = number == 57 ? 3 : (number % 5 == 0 ? 2 : 1);
    v[QStringLiteral("GOREV")] = jobOf(number);
    v[QStringLiteral("IGTARIH")] = hired;
    if (number == 19 || number == 45) {
        v[QStringLiteral("ICTARIH")] = lastMonthEnd;
        v[QStringLiteral("ICIKSEBEB")] =
            number == 19 ? QStringLiteral("İstifa") : QStringLiteral("Emeklilik");
    }
    v[QStringLiteral("MAAS")] = salary;
    // Rounded to two decimals; MSUCRET is 1.5 times the hourly wage.
    v[QStringLiteral("NSUCRET")] = qRound(hourly * 100) / 100.0;
    v[QStringLiteral("MSUCRET")] = qRound(hourly * 150) / 100.0;
    v[QStringLiteral("GYUCRET")] = office ? 0.0 : 120.0;
    v[QStringLiteral("GYEMUCRET")] = 150.0;
    // Birth year 1965 to 2001 and day at most 28, so every month gives a valid date.
    v[QStringLiteral("DTARIH")] = QDate(1965 + number % 37, 1 + (number * 5) % 12, 1 + (number * 3) % 28);
    v[QStringLiteral("DYER")] = QStringLiteral("Bursa");
    v[QStringLiteral("IL")] = QStringLiteral("Bursa");
    v[QStringLiteral("ILCE")] = BursaDistricts.at(number % BursaDistricts.size());
    v[QStringLiteral("CINSIYET")] = female ? QStringLiteral("K") : QStringLiteral("E");
    v[QStringLiteral("MEDHAL")] = number % 4 == 0 ? QStringLiteral("Bekar") : QStringLiteral("Evli");
    v[QStringLiteral("UYRUK")] = QStringLiteral("T.C");
    v[QStringLiteral("KGB")] = QStringList{QStringLiteral("0 Rh(+)"), QStringLiteral("A Rh(+)"),
                                           QStringLiteral("B Rh(+)"), QStringLiteral("AB Rh(+)")}
                                   .at(number % 4);
    v[QStringLiteral("EGTDURUM")] = office ? QStringLiteral("Lisans") : QStringLiteral("Lise");
    // 0 for multiples of 4, otherwise number modulo 3, so 0 to 2.
    v[QStringLiteral("CCKSAY")] = number % 4 == 0 ? 0 : number % 3;
    v[QStringLiteral("GSM")] = QStringLiteral("(532)%1 %2 %3")
                                   .arg(400 + number)
                                   .arg(10 + number % 90, 2, 10, QLatin1Char('0'))
                                   .arg(number % 100, 2, 10, QLatin1Char('0'));
    v[QStringLiteral("SSKNO")] = QStringLiteral("16-%1").arg(7700000 + number);
    // Firm 001, workplace 001 and the department in the first nine characters, as the payroll transfer reads
    // them.
    v[QStringLiteral("BHNO")] = QStringLiteral("001001%1%2")
                                    .arg(department, 3, 10, QLatin1Char('0'))
                                    .arg(number, 7, 10, QLatin1Char('0'));
    v[QStringLiteral("ADRES")] = QStringLiteral("%1 Mah. %2. Sokak No: %3, Bursa")
                                     .arg(BursaDistricts.at(number % BursaDistricts.size()))
                                     .arg(1 + number % 40)
                                     .arg(1 + number % 25);
    return person;
}

// The group period minutes are read once for groups 1 and 2; numbers up to 20 use group 1's, the
// same split as GRUP.
const DemoFill personnel(70, [](const DemoContext &demo) {
    const int merkez = PersonnelRegister::groupPeriodMinutes(demo.dmod, 1);
    const int uretim = PersonnelRegister::groupPeriodMinutes(demo.dmod, 2);
    for (int number = 1; number <= People; ++number)
        PersonnelRegister::insertPerson(demo.dmod,
                                        demoPerson(number, demo.today, number <= 20 ? merkez : uretim));
});

} // namespace
