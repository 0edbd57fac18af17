/* The code and constants of the libraries linked from their archives, apart
   from the program's own: after all of it, but for libsodium's small helpers,
   which follow the functions a start runs (a start wipes the stored password's
   copy with sodium_memzero). So a start maps the pages of that one helper and
   none of the rest. */
SECTIONS
{
  .text.archive_helpers :
  {
    *libsodium.a:*_la-utils.o(.text .text.*)
  }
}
INSERT BEFORE .text;
SECTIONS
{
  .text.archives :
  {
    *libsodium.a:*(.text .text.*)
    *libxcb-ewmh.a:*(.text .text.*)
    *libxcb-xtest.a:*(.text .text.*)
  }
}
INSERT AFTER .text;
SECTIONS
{
  .rodata.archives :
  {
    *libsodium.a:*(.rodata .rodata.*)
    *libxcb-ewmh.a:*(.rodata .rodata.*)
    *libxcb-xtest.a:*(.rodata .rodata.*)
  }
}
INSERT AFTER .rodata;
