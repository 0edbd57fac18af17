/* The code and constants of the libraries linked from their archives, after
   the program's own: no page of them lies among the program's pages that a
   start reads, so a start maps none of them. */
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
