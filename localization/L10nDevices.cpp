/*
 * Supplies the device list's texts: title, object counts, read progress, and the vendor and APDU
 * details. Numbers are formatted by number() before fill() inserts them into the chosen pattern.
 */
#include "localization/L10nDevices.h"

#include "localization/L10nCore.h"

namespace delver::L10n::Devices {

std::string title() {
    return pick("Devices", "Apparaten", "Geräte", "Appareils", "Dispositivos");
}

// Concatenates the word and the number without pick() or fill(). Instance 12 gives "Device 12".
std::string defaultName(std::uint32_t instance) {
    return "Device " + number(instance);
}

// With n = 3 and English this yields "3 objects", and n = 0 gives "0 objects".
std::string objectCount(std::int64_t n) {
    if (n == 1) {
        return pick("1 object", "1 object", "1 Objekt", "1 objet", "1 objeto");
    }
    return fill(pick("{1} objects", "{1} objecten", "{1} Objekte", "{1} objets", "{1} objetos"),
                {number(n)});
}

std::string reading() {
    return pick("Reading…", "Lezen…", "Lesen…", "Lecture…", "Leyendo…");
}

// done and total are inserted as given, with no check that done stays at or below total. 5 of 20
// reads as "Reading… 5/20".
std::string readingProgress(std::int64_t done, std::int64_t total) {
    return fill(pick("Reading… {1}/{2}", "Lezen… {1}/{2}", "Lesen… {1}/{2}", "Lecture… {1}/{2}",
                     "Leyendo… {1}/{2}"),
                {number(done), number(total)});
}

std::string noAnswer() {
    return pick("No answer", "Geen antwoord", "Keine Antwort", "Sans réponse", "Sin respuesta");
}

std::string readAgainButton() {
    return pick("Read again", "Opnieuw lezen", "Erneut lesen", "Relire", "Volver a leer");
}

std::string readAgainHelp() {
    return pick(
        "Read the object list of this device again", "Lees de objectlijst van dit apparaat opnieuw",
        "Die Objektliste dieses Geräts erneut lesen", "Relire la liste des objets de cet appareil",
        "Volver a leer la lista de objetos de este dispositivo");
}

std::string noDevicesYet() {
    return pick("No devices yet", "Nog geen apparaten", "Noch keine Geräte",
                "Aucun appareil pour l'instant", "Aún no hay dispositivos");
}

std::string vendor(std::uint32_t id) {
    return fill(
        pick("Vendor {1}", "Fabrikant {1}", "Hersteller {1}", "Fabricant {1}", "Fabricante {1}"),
        {number(id)});
}

// size becomes plain digits and segmentation is inserted as given, with a middle dot between them
// in every language.
std::string maxAPDU(std::uint32_t size, std::string_view segmentation) {
    return fill(pick("Max APDU {1} · {2}", "Max. APDU {1} · {2}", "Max. APDU {1} · {2}",
                     "APDU max. {1} · {2}", "APDU máx. {1} · {2}"),
                {number(size), segmentation});
}

}  // namespace delver::L10n::Devices
