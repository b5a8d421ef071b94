// GnuTLS comes into the process only with libcurl's LDAP and RTMP support, which the game never
// uses; its library constructor would start it all the same, a megabyte of the window's memory
// for nothing. GnuTLS asks this function first; its users here (those two, GIO's TLS module)
// start it themselves when they need it.
extern "C" int _gnutls_global_init_skip() {
    return 1;
}
