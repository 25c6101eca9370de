// Blamed: a Qt Network header in a folder whose line is not marked network.
#include <QNetworkAccessManager>
