# Who makes a release and under which licence: set once here, for the Debian package's control
# file, copyright file and changelog and the Windows programs' version information. The
# defaults say that a release must set them.
set(DAMA_MAINTAINER "Unnamed Maintainer - set DAMA_MAINTAINER for a release <dama@example.org>"
    CACHE STRING "The package's maintainer, as Name <address>")
set(DAMA_LICENSE "unset-set-DAMA_LICENSE-for-a-release"
    CACHE STRING "The licence's short name, as the Debian copyright format spells it")
set(DAMA_LICENSE_FILE "" CACHE FILEPATH "The licence's text (without it, a note that it is not yet set)")
set(DAMA_COPYRIGHT "2026 the dama developers" CACHE STRING "The copyright holders and years")
