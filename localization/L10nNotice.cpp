/*
 * Returns the texts of the notices: a ready title, body and buttons, and the sentences shown when
 * the port cannot be opened, when there is no network, or when no device answered. Wordings come
 * in the order English, Dutch, German, French, Spanish. Only readyText and portUnavailable pass
 * the picked text to fill.
 */
#include "localization/L10nNotice.h"

#include "localization/L10nCore.h"
#include "localization/Shortcuts.h"

namespace delver::L10n::Notice {

std::string dismissButton() {
    return pick("Dismiss", "Sluiten", "Ausblenden", "Masquer", "Ocultar");
}

std::string readyTitle() {
    return pick("Ready to explore", "Klaar om te verkennen", "Bereit zum Erkunden",
                "Prêt à explorer", "Listo para explorar");
}

// Shortcuts::startStop fills the parentheses after the Start button's name. The button's name
// itself is written into each wording, so a renamed button must be copied into all five by hand.
std::string readyText() {
    return fill(
        pick("Connect this computer to the BACnet/IP network and click Start ({1}). The app sends "
             "Who-Is and shows every device that answers, with its objects and values.",
             "Verbind deze computer met het BACnet/IP-netwerk en klik op Start ({1}). De app "
             "stuurt Who-Is en toont elk apparaat dat antwoordt, met zijn objecten en waarden.",
             "Verbinden Sie diesen Computer mit dem BACnet/IP-Netzwerk und klicken Sie auf "
             "Starten ({1}). Die App sendet Who-Is und zeigt jedes Gerät, das antwortet, mit "
             "seinen Objekten und Werten.",
             "Connectez cet ordinateur au réseau BACnet/IP et cliquez sur Démarrer ({1}). "
             "L'application envoie Who-Is et affiche chaque appareil qui répond, avec ses objets "
             "et ses valeurs.",
             "Conecte este ordenador a la red BACnet/IP y haga clic en Iniciar ({1}). La "
             "aplicación envía Who-Is y muestra cada dispositivo que responde, con sus objetos y "
             "valores."),
        {Shortcuts::startStop});
}

std::string startAndFindButton() {
    return pick("Start and find devices", "Starten en apparaten zoeken",
                "Starten und Geräte suchen", "Démarrer et rechercher les appareils",
                "Iniciar y buscar dispositivos");
}

// The port and the reason both arrive as text, so the caller formats the port. {1} takes the port
// and {2} the reason: port "5000" and reason "busy" give "UDP port 5000 cannot be opened: busy. Is
// another program using the port?" in English.
std::string portUnavailable(std::string_view port, std::string_view reason) {
    return fill(
        pick("UDP port {1} cannot be opened: {2}. Is another program using the port?",
             "UDP-poort {1} kan niet worden geopend: {2}. Gebruikt een ander programma de poort?",
             "UDP-Port {1} kann nicht geöffnet werden: {2}. Verwendet ein anderes Programm den "
             "Port?",
             "Impossible d'ouvrir le port UDP {1} : {2}. Un autre programme utilise-t-il le port ?",
             "No se puede abrir el puerto UDP {1}: {2}. ¿Lo usa otro programa?"),
        {port, reason});
}

// Full-sentence counterpart of Log::noNetwork(), offering a direct query to a device's IP address
// as the way forward when there is no network to search.
std::string noNetwork() {
    return pick(
        "This computer has no network to search. Connect it to the BACnet network, or ask the IP "
        "address of a device.",
        "Deze computer heeft geen netwerk om te doorzoeken. Verbind hem met het BACnet-netwerk, of "
        "bevraag het IP-adres van een apparaat.",
        "Dieser Computer hat kein Netzwerk zum Durchsuchen. Verbinden Sie ihn mit dem "
        "BACnet-Netzwerk oder fragen Sie die IP-Adresse eines Geräts.",
        "Cet ordinateur n'a aucun réseau à parcourir. Connectez-le au réseau BACnet, ou "
        "interrogez l'adresse IP d'un appareil.",
        "Este ordenador no tiene ninguna red en la que buscar. Conéctelo a la red BACnet o "
        "pregunte a la dirección IP de un dispositivo.");
}

// Gives three checks in order: subnet and port, then a direct query to a device or router, then
// the firewall. The Spanish wording splits "el " and "puerto" across literals; adjacent literals
// join at compile time, so the sentence reads unbroken.
std::string noDeviceAnswered() {
    return pick(
        "No device answered. Is this computer on the same subnet and is the UDP port right? "
        "Otherwise ask the IP address of a device or router. Also check that the firewall lets "
        "UDP in on the chosen port.",
        "Geen apparaat heeft geantwoord. Zit deze computer in hetzelfde subnet en klopt de "
        "UDP-poort? Bevraag anders het IP-adres van een apparaat of router. Controleer ook of de "
        "firewall UDP op de gekozen poort binnenlaat.",
        "Kein Gerät hat geantwortet. Ist dieser Computer im selben Subnetz und stimmt der "
        "UDP-Port? Fragen Sie sonst die IP-Adresse eines Geräts oder Routers. Prüfen Sie auch, ob "
        "die Firewall UDP auf dem gewählten Port durchlässt.",
        "Aucun appareil n'a répondu. Cet ordinateur est-il sur le même sous-réseau et le port UDP "
        "est-il correct ? Sinon, interrogez l'adresse IP d'un appareil ou d'un routeur. Vérifiez "
        "aussi que le pare-feu laisse entrer l'UDP sur le port choisi.",
        "Ningún dispositivo ha respondido. ¿Está este ordenador en la misma subred y es correcto "
        "el "
        "puerto UDP? Si no, pregunte a la dirección IP de un dispositivo o router. Compruebe "
        "también que el cortafuegos deja entrar UDP en el puerto elegido.");
}

}  // namespace delver::L10n::Notice
