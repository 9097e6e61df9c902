float fabsf(float x);
double fabs(double x);
typedef signed char int8_t;
typedef unsigned char uint8_t;
typedef short int16_t;
typedef unsigned short uint16_t;
typedef int int32_t;
typedef unsigned int uint32_t;
int printf();
static void
platform_main_begin(void)
{
}
static void
platform_main_end(uint32_t crc, int flag)
{
 printf ("checksum = %X\n", crc);
}
static int8_t
safe_unary_minus_fu/* Enumerations without a tag declared by members of a structure and of a union. */
int printf();

struct {
    enum { LOW, HIGH } level;
    int count;
} state;

union @
    enum { OFF = 4, ON } mode;
    int raw;
} setting;

int main(void)
{
    state.level = HIk;stroke-width:1"/>
<text x="155" y="136" style="fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;text-anchor:middle">exp1</text>
<rect x="169" y="124" width="48" height="23" style="fill:white; stroke:black;stroke-width:1"/>
<text x="193" y="136" style="fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;text-anchor:middle">(a&lt;b)</text>
<rect x="142" y="147" width="75" height="23" style="fill:cyan; stroke:black;stroke-width:1"/>
<text x="179" y="159" style="fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;text-anchor:middle">a</text>
<rect x="142" y="171" width="75" height="23" style="fill:yellow; stroke:black;stroke-width:1"/>
<text x="179" y="182" style="fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;text-anchor:middle">Else</text>
<rect x="142" y="194" width="75" height="23" style="fill:cyan; stroke:black;stroke-width:1"/>
<text x="179" y="206" style="fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;text-anchor:middle">b</text>
<text x="179" y="229" style="fill:black;font-family:MS-PMincho;font-size:8pt;font-weight:normal;font-style:normal;text-anchor:middle">Question</text>
</g>
<g id="S2l1r0w1h1x270y96|prog|0">
<rect x="277" y="101" width="30" height="21" style="fill:white; stroke:black;stroke-width:1"/>
<text x="292" y="115" style="fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;text-anchor:middle">y</text>
<text x="292" y="133" style="fill:black;font-family:MS-PMincho;font-size:8pt;font-weight:normal;font-style:normal;text-anchor:middle">CallVar</text>
</g>

<g id="A5l0r0w1h1x45y277">
<rect x="52" y="283" rx="5" ry="5" wip_44dth="30" height="21" style="fill:white; stroke:black;stroke-width:1"/>
<text x="67" y="293" style="fill:bl`ck;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;text-anchonc_int8_t_s(int8_t si )
{
 
  return
    -si;
}
static int8_t
safe_add_func_int8_t_s_s(int8_t si1, int8_t si2 )
{
 
  return
    (si1 + si2);
}
static int8_t
safe_sub_func_int8_t_s_s(int8_t si1, int8_t si2 )
{
 
  return
    (si1 - si2);
}
static int8_t
safe_mul_func_int8_t_s_s(int8_t si1, int8_t si2 )
{
 
  return
    si1 * si2;
}
static int8_t
safe_mod_func_int8_t_s_s(int8_t si1, int8_t si2 )
{
 
  return
    ((si2 == 0) || ((si1 == (-128)) && (si2 == (-1)))) ?
    ((si1)) :
    (si1 % si2);
}
static int8_t
safe_div_func_int8_t_s_s(int8_t si1, int8_t si2 )
{
 
  return
    ((si2 == 0) || ((si1 == (-128)) && (si2 == (-1)))) ?
    ((si1)) :
    (si1 / si2);
}
static int8_t
safe_lshift_func_int8_t_s_s(int8_t left, int right )
{
 
  return
    ((left < 0) || (((int)right) < 0) || (((int)right) >= 32) || (left > (127 >> ((int)right)))) ?
    ((left)) :
    (left << ((int)right));
}
static int8_t
safe_lshift_func_int8_t_s_u(int8_t left, unsigned int right )
{
 
  return
    ((left < 0) || (((unsigned int)right) >= 32) || (left > (127 >> ((unsigned int)right)))) ?
    ((left)) :
    (left << ((unsigned int)right));
}
static int8_t
safe_rshift_func_int8_t_s_s(int8_t left, int right )
{
 
  return
    ((left < 0) || (((int)right) < 0) || (((int)right) >= 32))?
    ((left)) :
    (left >> ((int)right));
}
static int8_t
safe_rshift_func_int8_t_s_u(int8_t left, unsigned int right )
{
 
  return
    ((left < 0) || (((unsigned int)right) >= 32)) ?
    ((left)) :
    (left >> ((unsigned int)right));
}
static int16_t
safe_unary_minus_func_int16_t_s(int16_t si )
{
 
  return
    -si;
}
static int16_t
safe_add_func_int16_t_s_s(int16_t si1, int16_t si2 )
{
 
  return
    (si1 + si2);
}
static int16_t
safe_sub_func_int16_t_s_s(int16_t si1, int16_t si2 )
{
 
  return
    (si1 - si2);
}
static int16_t
safe_mul_func_int16_t_s_s(int16_t si1, int16_t si2 )
{
 
  return
    si1 * si2;
}
static int16_t
safe_mod_func_int16_t_s_s(int16_t si1, int16_t si2 )
{
 
  return
    ((si2 == 0) || ((si1 == (-32767-1)) && (si2 == (-1)))) ?
    ((si1)) :
    (si1 % si2);
}
static int16_t
safe_div_func_int16_t_s_s(int16_t si1, int16_t si2 )
{
 
  return
    ((si2 == 0) || ((si1 == (-32767-1)) && (si2 == (-1)))) ?
    ((si1)) :
    (si1 / si2);
}
static int16_t
safe_lshift_func_int16_t_s_s(int16_t left, int right )
{
 
  return
    ((left < 0) || (((int)right) < 0) || (((int)right) >= 32) || (left > (32767 >> ((int)right)))) ?
    ((left)) :
    (left << ((int)right));
}
static int16_t
safe_lshift_func_int16_t_s_u(int16_t left, unsigned int right )
{
 
  return
    ((left < 0) || (((unsigned int)right) >= 32) || (left > (32767 >> ((unsigned int)right)))) ?
    ((left)) :
    (left << ((unsigned int)right));
}
static int16_t
safe_rshift_func_int16_t_s_s(int16_t left, int right )
{
 
  return
    ((left < 0) || (((int)right) < 0) || (((int)right) >= 32))?
    ((left)) :
    (left >> ((int)right));
}
static int16_t
safe_rshift_func_int16_t_s_u(int16_t left, unsigned int right )
{
 
  return
    ((left < 0) || (((unsigned int)right) >= 32)) ?
    ((left)) :
    (left >> ((unsigned int)right));
}
static int32_t
safe_unary_minus_func_int32_t_s(int32_t si )
{
 
  return
    (si==(-2147483647-1)) ?
    ((si)) :
    -si;
}
static int32_t
safe_add_func_int32_t_s_s(int32_t si1, int32_t si2 )
{
 
  return
    (((si1>0) && (si2>0) && (si1 > (2147483647 -si2))) || ((si1<0) && (si2<0) && (si1 < ((-2147483647-1)-si2)))) ?
    ((si1)) :
    (si1 + si2);
}
static int32_t
safe_sub_func_int32_t_s_s(int32_t si1, int32_t si2 )
{
 
  return
    (((si1^si2) & (((si1 ^ ((si1^si2) & (~2147483647)))-si2)^si2)) < 0) ?
    ((si1)) :
    (si1 - si2);
}
static int32_t
safe_mul_func_int32_t_s_s(int32_t si1, int32_t si2 )
{
 
  return
    (((si1 > 0) && (si2 > 0) && (si1 > (2147483647 / si2))) || ((si1 > 0) && (si2 <= 0) && (si2 < ((-2147483647-1) / si1))) || ((si1 <= 0) && (si2 > 0) && (si1 < ((-2147483647-1) / si2))) || ((si1 <= 0) && (si2 <= 0) && (si1 != 0) && (si2 < (2147483647 / si1)))) ?
    ((si1)) :
    si1 * si2;
}
static int32_t
safe_mod_func_int32_t_s_s(int32_t si1, int32_t si2 )
{
 
  return
    ((si2 == 0) || ((si1 == (-2147483647-1)) && (si2 == (-1)))) ?
    ((si1)) :
    (si1 % si2);
}
static int32_t
safe_div_func_int32_t_s_s(int32_t si1, int32_t si2 )
{
 
  return
    ((si2 == 0) || ((si1 == (-2147483647-1)) && (si2 == (-1)))) ?
    ((si1)) :
    (si1 / si2);
}
static int32_t
safe_lshift_func_int32_t_s_s(int32_t left, int right )
{
 
  return
    ((left < 0) || (((int)right) < 0) || (((int)right) >= 32) || (left > (2147483647 >> ((int)right)))) ?
    ((left)) :
    (left << ((int)right));
}
static int32_t
safe_lshift_func_int32_t_s_u(int32_t left, unsigned int right )
{
 
  return
    ((left < 0) || (((unsigned int)right) >= 32) || (left > (2147483647 >> ((unsigned int)right)))) ?
    ((left)) :
    (left << ((unsigned int)right));
}
static int32_t
safe_rshift_func_int32_t_s_s(int32_t left, int right )
{
 
  return
    ((left < 0) || (((int)right) < 0) || (((int)right) >= 32))?
    ((left)) :
    (left >> ((int)right));
}
static int32_t
safe_rshift_func_int32_t_s_u(int32_t left, unsigned int right )
{
 
  return
    ((left < 0) || (((unsigned int)right) >= 32)) ?
    ((left)) :
    (left >> ((unsigned int)right));
}
static uint8_t
safe_unary_minus_func_uint8_t_u(uint8_t ui )
{
 
  return -ui;
}
static uint8_t
safe_add_func_uint8_t_u_u(uint8_t ui1, uint8_t ui2 )
{
 
  return ui1 + ui2;
}
static uint8_t
safe_sub_func_uint8_t_u_u(uint8_t ui1, uint8_t ui2 )
{
 
  return ui1 - ui2;
}
static uint8_t
safe_mul_func_uint8_t_u_u(uint8_t ui1, uint8_t ui2 )
{
 
  return ((unsigned int)ui1) * ((unsigned int)ui2);
}
static uint8_t
safe_mod_func_uint8_t_u_u(uint8_t ui1, uint8_t ui2 )
{
 
  return
    (ui2 == 0) ?
    ((ui1)) :
    (ui1 % ui2);
}
static uint8_t
safe_div_func_uint8_t_u_u(uint8_t ui1, uint8_t ui2 )
{
 
  return
    (ui2 == 0) ?
    ((ui1)) :
    (ui1 / ui2);
}
static uint8_t
safe_lshift_func_uint8_t_u_s(uint8_t left, int right )
{
 
  return
    ((((int)right) < 0) || (((int)right) >= 32) || (left > (255 >> ((int)right)))) ?
    ((left)) :
    (left << ((int)right));
}
static uint8_t
safe_lshift_func_uint8_t_u_u(uint8_t left, unsigned int right )
{
 
  return
    ((((unsigned int)right) >= 32) || (left > (255 >> ((unsigned int)right)))) ?
    ((left)) :
    (left << ((unsigned int)right));
}
static uint8_t
safe_rshift_func_uint8_t_u_s(uint8_t left, int right )
{
 
  return
    ((((int)right) < 0) || (((int)right) >= 32)) ?
    ((left)) :
    (left >> ((int)right));
}
static uint8_t
safe_rshift_func_uint8_t_u_u(uint8_t left, unsigned int right )
{
 
  return
    (((unsigned int)right) >= 32) ?
    ((left)) :
    (left >> ((unsigned int)right));
}
static uint16_t
safe_unary_minus_func_uint16_t_u(uint16_t ui )
{
 
  return -ui;
}
static uint16_t
safe_add_func_uint16_t_u_u(uint16_t ui1, uint16_t ui2 )
{
 
  return ui1 + ui2;
}
static uint16_t
safe_sub_func_uint16_t_u_u(uint16_t ui1, uint16_t ui2 )
{
 
  return ui1 - ui2;
}
static uint16_t
safe_mul_func_uint16_t_u_u(uint16_t ui1, uint16_t ui2 )
{
 
  return ((unsigned int)ui1) * ((unsigned int)ui2);
}
static uint16_t
safe_mod_func_uint16_t_u_u(uint16_t ui1, uint16_t ui2 )
{
 
  return
    (ui2 == 0) ?
    ((ui1)) :
    (ui1 % ui2);
}
static uint16_t
safe_div_func_uint16_t_u_u(uint16_t ui1, uint16_t ui2 )
{
 
  return
    (ui2 == 0) ?
    ((ui1)) :
    (ui1 / ui2);
}
static uint16_t
safe_lshift_func_uint16_t_u_s(uint16_t left, int right )
{
 
  return
    ((((int)right) < 0) || (((int)right) >= 32) || (left > (65535 >> ((int)right)))) ?
    ((left)) :
    (left << ((int)right));
}
static uint16_t
safe_lshift_func_uint16_t_u_u(uint16_t left, unsigned int right )
{
 
  return
    ((((unsigned int)right) >= 32) || (left > (65535 >> ((unsigned int)right)))) ?
    ((left)) :
    (left << ((unsigned int)right));
}
static uint16_t
safe_rshift_func_uint16_t_u_s(uint16_t left, int right )
{
 
  return
    ((((int)right) < 0) || (((int)right) >= 32)) ?
    ((left)) :
    (left >> ((int)right));
}
static uint16_t
safe_rshift_func_uint16_t_u_u(uint16_t left, unsigned int right )
{
 
  return
    (((unsigned int)right) >= 32) ?
    ((left)) :
    (left >> ((unsigned int)right));
}
static uint32_t
safe_unary_minus_func_uint32_t_u(uint32_t ui )
{
 
  return -ui;
}
static uint32_t
safe_add_func_uint32_t_u_u(uint32_t ui1, uint32_t ui2 )
{
 
  return ui1 + ui2;
}
static uint32_t
safe_sub_func_uint32_t_u_u(uint32_t ui1, uint32_t ui2 )
{
 
  return ui1 - ui2;
}
static uint32_t
safe_mul_func_uint32_t_u_u(uint32_t ui1, uint32_t ui2 )
{
 
  return ((unsigned int)ui1) * ((unsigned int)ui2);
}
static uint32_t
safe_mod_func_uint32_t_u_u(uint32_t ui1, uint32_t ui2 )
{
 
  return
    (ui2 == 0) ?
    ((ui1)) :
    (ui1 % ui2);
}
static uint32_t
safe_div_func_uint32_t_u_u(uint32_t ui1, uint32_t ui2 )
{
 
  return
    (ui2 == 0) ?
    ((ui1)) :
    (ui1 / ui2);
}
static uint32_t
safe_lshift_func_uint32_t_u_s(uint32_t left, int right )
{
 
  return
    ((((int)right) < 0) || (((int)right) >= 32) || (left > (4294967295U >> ((int)right)))) ?
    ((left)) :
    (left << ((int)right));
}
static uint32_t
safe_lshift_func_uint32_t_u_u(uint32_t left, unsigned int right )
{
 
  return
    ((((unsigned int)right) >= 32) || (left > (4294967295U >> ((unsigned int)right)))) ?
    ((left)) :
    (left << ((unsigned int)right));
}
static uint32_t
safe_rshift_func_uint32_t_u_s(uint32_t left, int right )
{
 
  return
    ((((int)right) < 0) || (((int)right) >= 32)) ?
    ((left)) :
    (left >> ((int)right));
}
static uint32_t
safe_rshift_func_uint32_t_u_u(uint32_t left, unsigned int right )
{
 
  return
    (((unsigned int)right) >= 32) ?
    ((left)) :
    (left >> ((unsigned int)right));
}
static int32_t
safe_convert_func_float_to_int32_t(float sf1 )
{
 
  return
    ((sf1 <= (-2147483647-1)) || (sf1 >= 2147483647)) ?
    (2147483647) :
    ((int32_t)(sf1));
}
static uint32_t crc32_tab[256];
static uint32_t crc32_context = 0xFFFFFFFFUL;
static void
crc32_gentab (void)
{
 uint32_t crc;
 const uint32_t poly = 0xEDB88320UL;
 int i, j;
 for (i = 0; i < 256; i++) {
  crc = i;
  for (j = 8; j > 0; j--) {
   if (crc & 1) {
    crc = (crc >> 1) ^ poly;
   } else {
    crc >>= 1;
   }
  }
  crc32_tab[i] = crc;
 }
}
static void
crc32_byte (uint8_t b) {
 crc32_context =
  ((crc32_context >> 8) & 0x00FFFFFF) ^
  crc32_tab[(crc32_context ^ b) & 0xFF];
}
static void
crc32_8bytes (uint32_t val)
{
 crc32_byte ((val>>0) & 0xff);
 crc32_byte ((val>>8) & 0xff);
 crc32_byte ((val>>16) & 0xff);
 crc32_byte ((val>>24) & 0xff);
}
static void
transparent_crc (uint32_t val, char* vname, int flag)
{
 crc32_8bytes(val);
 if (flag) {
    printf("...checksum after hashing %s : %X\n", vname, crc32_context ^ 0xFFFFFFFFU);
 }
}
static void
transparent_crc_bytes (char *ptr, int nbytes, char* vname, int flag)
{
    int i;
    for (i=0; i<nbytes; i++) {
        crc32_byte(ptr[i]);
    }
 if (flag) {
    printf("...checksum after hashing %s : %lX\n", vname, crc32_context ^ 0xFFFFFFFFUL);
 }
}
static long __undefined;
static uint32_t g_2[3] = {4294967293U,4294967293U,4294967293U};
static int32_t g_3 = (-1);
static uint16_t g_58 = 0U;
static int32_t g_134[9][7][4] = {{{0x54D5C111,9,0x54D5C111,0x54D5C111},{9,9,0xA1E6DEAE,9},{9,0x54D5C111,0x54D5C111,9},{0x54D5C111,9,0x54D5C111,0x54D5C111},{9,9,0xA1E6DEAE,9},{9,0x54D5C111,0x54D5C111,9},{0x54D5C111,9,0x54D5C111,0x54D5C111}},{{9,9,0xA1E6DEAE,9},{9,0x54D5C111,0x54D5C111,9},{0x54D5C111,9,0x54D5C111,0x54D5C111},{9,9,0xA1E6DEAE,0x54D5C111},{0x54D5C111,0xA1E6DEAE,0xA1E6DEAE,0x54D5C111},{0xA1E6DEAE,0x54D5C111,0xA1E6DEAE,0xA1E6DEAE},{0x54D5C111,0x54D5C111,9,0x54D5C111}},{{0x54D5C111,0xA1E6DEAE,0xA1E6DEAE,0x54D5C111},{0xA1E6DEAE,0x54D5C111,0xA1E6DEAE,0xA1E6DEAE},{0x54D5C111,0x54D5C111,9,0x54D5C111},{0x54D5C111,0xA1E6DEAE,0xA1E6DEAE,0x54D5C111},{0xA1E6DEAE,0x54D5C111,0xA1E6DEAE,0xA1E6DEAE},{0x54D5C111,0x54D5C111,9,0x54D5C111},{0x54D5C111,0xA1E6DEAE,0xA1E6DEAE,0x54D5C111}},{{0xA1E6DEAE,0x54D5C111,0xA1E6DEAE,0xA1E6DEAE},{0x54D5C111,0x54D5C111,9,0x54D5C111},{0x54D5C111,0xA1E6DEAE,0xA1E6DEAE,0x54D5C111},{0xA1E6DEAE,0x54D5C111,0xA1E6DEAE,0xA1E6DEAE},{0x54D5C111,0x54D5C111,9,0x54D5C111},{0x54D5C111,0xA1E6DEAE,0xA1E6DEAE,0x54D5C111},{0xA1E6DEAE,0x54D5C111,0xA1E6DEAE,0xA1E6DEAE}},{{0x54D5C111,0x54D5C111,9,0x54D5C111},{0x54D5C111,0xA1E6DEAE,0xA1E6DEAE,0x54D5C111},{0xA1E6DEAE,0x54D5C111,0xA1E6DEAE,0xA1E6DEAE},{0x54D5C111,0x54D5C111,9,0x54D5C111},{0x54D5C111,0xA1E6DEAE,0xA1E6DEAE,0x54D5C111},{0xA1E6DEAE,0x54D5C111,0xA1E6DEAE,0xA1E6DEAE},{0x54D5C111,0x54D5C111,9,0x54D5C111}},{{0x54D5C111,0xA1E6DEAE,0xA1E6DEAE,0x54D5C111},{0xA1E6DEAE,0x54D5C111,0xA1E6DEAE,0xA1E6DEAE},{0x54D5C111,0x54D5C111,9,0x54D5C111},{0x54D5C111,0xA1E6DEAE,0xA1E6DEAE,0x54D5C111},{0xA1E6DEAE,0x54D5C111,0xA1E6DEAE,0xA1E6DEAE},{0x54D5C111,0x54D5C111,9,0x54D5C111},{0x54D5C111,0xA1E6DEAE,0xA1E6DEAE,0x54D5C111}},{{0xA1E6DEAE,0x54D5C111,0xA1E6DEAE,0xA1E6DEAE},{0x54D5C111,0x54D5C111,9,0x54D5C111},{0x54D5C111,0xA1E6DEAE,0xA1E6DEAE,0x54D5C111},{0xA1E6DEAE,0x54D5C111,0xA1E6DEAE,0xA1E6DEAE},{0x54D5C111,0x54D5C111,9,0x54D5C111},{0x54D5C111,0xA1E6DEAE,0xA1E6DEAE,0x54D5C111},{0xA1E6DEAE,0x54D5C111,0xA1E6DEAE,0xA1E6DEAE}},{{0x54D5C111,0x54D5C111,9,0x54D5C111},{0x54D5C111,0xA1E6DEAE,0xA1E6DEAE,0x54D5C111},{0xA1E6DEAE,0x54D5C111,0xA1E6DEAE,0xA1E6DEAE},{0x54D5C111,0x54D5C111,9,0x54D5C111},{0x54D5C111,0xA1E6DEAE,0xA1E6DEAE,0x54D5C111},{0xA1E6DEAE,0x54D5C111,0xA1E6DEAE,0xA1E6DEAE},{0x54D5C111,0x54D5C111,9,0x54D5C111}},{{0x54D5C111,0xA1E6DEAE,0xA1E6DEAE,0x54D5C111},{0xA1E6DEAE,0x54D5C111,0xA1E6DEAE,0xA1E6DEAE},{0x54D5C111,0x54D5C111,0x54D5C111,0xA1E6DEAE},{0xA1E6DEAE,9,9,0xA1E6DEAE},{9,0xA1E6DEAE,9,9},{0xA1E6DEAE,0xA1E6DEAE,0x54D5C111,0xA1E6DEAE},{0xA1E6DEAE,9,9,0xA1E6DEAE}}};
static int32_t g_135 = 0xEF1402E7;
static int8_t g_160 = 9;
static int16_t g_181 = 0x2B3D;
static int8_t g_202 = (-1);
static int16_t g_203 = 1;
static uint16_t g_204 = 0xC4B2;
static uint16_t g_285[6] = {0x56ED,0x56ED,0x56ED,0x56ED,0x56ED,0x56ED};
static uint16_t g_326 = 65534U;
static uint8_t g_345 = 0x70;
static uint8_t g_346 = 247U;
static uint8_t g_356 = 0x8F;
static uint32_t g_359 = 0x14E27A1F;
static int32_t g_361 = (-7);
static int8_t g_364 = (-1);
static uint32_t g_365 = 4294967295U;
static int32_t g_423 = 0;
static uint8_t g_450 = 252U;
static uint32_t g_453 = 0x12271815;
static uint8_t g_620 = 0x2F;
static uint32_t g_623 = 0x13B70C76;
static uint8_t g_674 = 1U;
static uint32_t g_693 = 0x240730CD;
static uint32_t g_740 = 6U;
static uint32_t g_804 = 0x26E5963A;
static int32_t g_877 = 1;
static uint32_t g_878 = 4294967295U;
static int32_t g_915[7][7][5] = {{{0x18A176A0,0x8E940804,0xA182332B,(-1),1},{2,0,0x534B82F9,0xFC66C6BA,0xA15F2B1A},{0,0xD4F1F5F6,0,0x8E940804,4},{(-9),0xA6FBE8A8,0x534B82F9,0xFA965771,0xE0C44B3C},{4,0,0xA182332B,(-1),1},{(-5),0xA6FBE8A8,3,0xA6FBE8A8,(-5)},{0x18A176A0,0xD4F1F5F6,0x51794D8F,(-1),0}},{{(-5),0,1,0,0xA15F2B1A},{4,0x8E940804,0,0xD4F1F5F6,0},{(-9),0,0x656E27BA,0xFA965771,(-5)},{0,0,0x86C1AC0F,0xD4F1F5F6,1},{2,0xFC66C6BA,3,0,0xE0C44B3C},{0x18A176A0,(-1),0x86C1AC0F,(-1),4},{0xE0C44B3C,0,0x656E27BA,0xA6FBE8A8,0xA15F2B1A}},{{1,(-1),0,(-1),1},{(-9),0xFC66C6BA,1,0xFA965771,2},{1,0,0x51794D8F,0x8E940804,1},{0xE0C44B3C,0,3,0xFC66C6BA,2},{0x18A176A0,0x8E940804,0xA182332B,(-1),1},{2,0,0x534B82F9,0xFC66C6BA,0xA15F2B1A},{0,0xD4F1F5F6,0,0x8E940804,4}},{{(-9),0xA6FBE8A8,0x534B82F9,0xFA965771,0xE0C44B3C},{4,0,0xA182332B,(-1),1},{(-5),0xA6FBE8A8,3,0xA6FBE8A8,(-5)},{0x18A176A0,0xD4F1F5F6,0x51794D8F,(-1),0},{(-5),0,1,0,0xA15F2B1A},{4,0x8E940804,0,0xD4F1F5F6,0},{(-9),0,0x656E27BA,0xFA965771,(-5)}},{{0,0,0x86C1AC0F,0xD4F1F5F6,1},{2,0xFC66C6BA,3,0,0xE0C44B3C},{0x18A176A0,(-1),0x86C1AC0F,(-1),4},{0xE0C44B3C,0,0x656E27BA,0xA6FBE8A8,0xA15F2B1A},{1,(-1),0,(-1),1},{(-9),7,0x29011B70,0xAEF8AC3C,2},{0,0xE01E0970,1,0x5020EB62,0x4504798E}},{{0xFA965771,(-9),3,7,2},{0x85E78482,0x5020EB62,0xB36DFB0D,5,0},{2,0,0xA6B406A1,7,0x3440FB14},{3,0xD746C904,0x782FEBB6,0x5020EB62,(-1)},{0xFA8769C7,0xCB4645AD,0xA6B406A1,0xAEF8AC3C,0xFA965771},{(-1),0xE01E0970,0xB36DFB0D,0x8248DF81,0x4504798E},{0,0xCB4645AD,3,0xCB4645AD,0}},{{0x85E78482,0xD746C904,1,5,3},{0,0,0x29011B70,(-9),0x3440FB14},{(-1),0x5020EB62,0x782FEBB6,0xD746C904,3},{0xFA8769C7,(-9),0x14B9D376,0xAEF8AC3C,0},{3,0xE01E0970,1,0xD746C904,0x4504798E},{2,7,3,(-9),0xFA965771},{0x85E78482,0x8248DF81,1,5,(-1)}}};
static int16_t g_926[9][3] = {{0x47DD,0x43F5,1},{0x47DD,0x47DD,0x43F5},{0xBDE3,0x43F5,0x43F5},{0x43F5,1,1},{0xBDE3,1,0xBDE3},{0x47DD,0x43F5,1},{0x47DD,0x47DD,0x43F5},{0xBDE3,0x43F5,0x43F5},{0x43F5,1,1}};
static uint8_t g_928[7] = {0xD8,0xD8,0xD8,0xD8,0xD8,0xD8,0xD8};
static uint32_t func_1(void);
static uint8_t func_11(uint8_t p_12, int16_t p_13, int16_t p_14, int32_t p_15);
static int16_t func_18(int16_t p_19, int32_t p_20, int8_t p_21, int16_t p_22, uint8_t p_23);
static int32_t func_32(int16_t p_33, uint8_t p_34, uint32_t p_35, uint32_t p_36, uint16_t p_37);
static int8_t func_42(int8_t p_43, const int32_t p_44);
static uint16_t func_50(int16_t p_51, uint8_t p_52, int32_t p_53, uint8_t p_54, uint16_t p_55);
static int32_t func_59(int16_t p_60);
static int8_t func_66(int16_t p_67, int8_t p_68, uint32_t p_69, uint8_t p_70, uint32_t p_71);
static int8_t func_75(uint8_t p_76, int8_t p_77, int16_t p_78);
static uint8_t func_99(int8_t p_100, const int32_t p_101, uint32_t p_102, int32_t p_103);
static uint32_t func_1(void)
{
    int8_t l_24 = 1;
    uint32_t l_657 = 9U;
    int32_t l_671 = 0x7D49A998;
    int32_t l_673 = 0xEB05B6C1;
    uint8_t l_686 = 255U;
    uint32_t l_710 = 0x69E979D9;
    int32_t l_784[3][5][5];
    int32_t l_873 = (-1);
    int32_t l_874 = 0xAD8EE91E;
    int i, j, k;
    for (i = 0; i < 3; i++)
    {
        for (j = 0; j < 5; j++)
        {
            for (k = 0; k < 5; k++)
                l_784[i][j][k] = (-1);
        }
    }
    for (g_3 = 0; (g_3 <= 2); g_3 += 1)
    {
        int32_t l_38[8][10][2] = {{{0x0525C7E4,0},{(-3),0},{0,0},{(-3),0},{0x0525C7E4,0x9FA9EF81},{0,(-3)},{0x652F093D,0},{0xB78CD908,0x4D07DDBF},{0xB78CD908,0},{0x652F093D,(-3)}},{{0,0x9FA9EF81},{0x0525C7E4,0},{(-3),0},{0,0},{(-3),0},{0x0525C7E4,0x9FA9EF81},{0,(-3)},{0x652F093D,0},{0xB78CD908,0x4D07DDBF},{0xB78CD908,0}},{{0x652F093D,(-3)},{0,0x9FA9EF81},{0x0525C7E4,0},{(-3),0},{0,0},{(-3),0},{0x0525C7E4,0x9FA9EF81},{0,(-3)},{0x652F093D,0},{0xB78CD908,0x4D07DDBF}},{{0xB78CD908,0},{0x652F093D,(-3)},{0,0x9FA9EF81},{0x0525C7E4,0},{(-3),0},{0,0},{(-3),0},{0x0525C7E4,0x9FA9EF81},{0,(-3)},{0x0525C7E4,0x4D07DDBF}},{{0,(-1)},{0,0x4D07DDBF},{0x0525C7E4,0},{0x4D07DDBF,0x652F093D},{0xB78CD908,(-3)},{0,(-7)},{(-7),(-7)},{0,(-3)},{0xB78CD908,0x652F093D},{0x4D07DDBF,0}},{{0x0525C7E4,0x4D07DDBF},{0,(-1)},{0,0x4D07DDBF},{0x0525C7E4,0},{0x4D07DDBF,0x652F093D},{0xB78CD908,(-3)},{0,(-7)},{(-7),(-7)},{0,(-3)},{0xB78CD908,0x652F093D}},{{0x4D07DDBF,0},{0x0525C7E4,0x4D07DDBF},{0,(-1)},{0,0x4D07DDBF},{0x0525C7E4,0},{0x4D07DDBF,0x652F093D},{0xB78CD908,(-3)},{0,(-7)},{(-7),(-7)},{0,(-3)}},{{0xB78CD908,0x652F093D},{0x4D07DDBF,0},{0x0525C7E4,0x4D07DDBF},{0,(-1)},{0,0x4D07DDBF},{0x0525C7E4,0},{0x4D07DDBF,0x652F093D},{0xB78CD908,(-3)},{0,(-7)},{(-7),(-7)}}};
        int32_t l_702[5][1];
        uint16_t l_745[3][1];
        uint8_t l_861 = 0x6B;
        int32_t l_922 = 0xD0CCD134;
        int i, j, k;
        for (i = 0; i < 5; i++)
        {
            for (j = 0; j < 1; j++)
                l_702[i][j] = 0xECD138F5;
        }
        for (i = 0; i < 3; i++)
        {
            for (j = 0; j < 1; j++)
                l_745[i][j] = 0xB2AD;
        }
        l_38[3][4][1] = ((~(safe_add_func_uint16_t_u_u((safe_mul_func_uint16_t_u_u((safe_mul_func_int16_t_s_s((func_11(g_2[g_3], g_2[g_3], ((safe_div_func_int8_t_s_s(((-1) < func_18((l_24 && g_2[1]), (safe_lshift_func_int8_t_s_s(l_24, 3)), g_3, (safe_lshift_func_uint16_t_u_u((safe_rshift_func_uint8_t_u_s((((!func_32(l_24, l_38[3][4][1], g_2[g_3], l_24, l_24)) && 1U) ^ g_364), l_24)), l_38[3][4][1])), g_423)), 0x12)) ^ l_38[2][4][0]), g_2[0]) > l_38[4][8][1]), 0x1216)), g_3)), l_657))) <= 2);
        g_135 = (!g_365);
        if ((safe_mod_func_uint16_t_u_u(((((l_657 && 0xEEDF) && (safe_mod_func_uint16_t_u_u(g_620, (((!(safe_unary_minus_func_uint8_t_u(0x36))) > ((++g_285[2]) | l_657)) ^ (+l_38[4][1][0]))))) >= l_657) > ((safe_div_func_uint32_t_u_u((0xF3 ^ g_134[8][6][3]), (-1))) | g_160)), g_364)))
        {
            int32_t l_670 = 1;
            int32_t l_672[7][3][6] = {{{0xCCF4F49C,0x4C09CA09,0x4E51D2EC,0xCCF4F49C,5,0x56E7F132},{(-9),0xCCF4F49C,0x1F47291F,0xCCF4F49C,(-9),1},{0xCCF4F49C,(-9),1,0x6DC81968,(-9),0xB23FD4F3}},{{0x4C09CA09,0xCCF4F49C,1,(-9),5,0xB23FD4F3},{5,0x4C09CA09,1,0x87F9EC9A,0x87F9EC9A,1},{5,5,0x1F47291F,(-9),0x4E6DCCE7,0x56E7F132}},{{0x4C09CA09,5,0x4E51D2EC,0x6DC81968,0x87F9EC9A,0x1F47291F},{0xCCF4F49C,0x4C09CA09,0x4E51D2EC,0xCCF4F49C,5,0x56E7F132},{(-9),0xCCF4F49C,0x1F47291F,0xCCF4F49C,(-9),1}},{{0xCCF4F49C,(-9),1,0x6DC81968,(-9),0xB23FD4F3},{0x4C09CA09,0xCCF4F49C,1,(-9),5,0xB23FD4F3},{5,0x4C09CA09,1,0x87F9EC9A,0x87F9EC9A,1}},{{5,5,0x1F47291F,(-9),0x4E6DCCE7,0x56E7F132},{0x4C09CA09,5,0x4E51D2EC,0x6DC81968,0x87F9EC9A,0x1F47291F},{0xCCF4F49C,0x4C09CA09,0x4E51D2EC,0xCCF4F49C,5,0x56E7F132}},{{(-9),0xCCF4F49C,0x1F47291F,0xCCF4F49C,(-9),1},{0xCCF4F49C,(-9),1,0x6DC81968,(-9),0xB23FD4F3},{0x4C09CA09,0xCCF4F49C,1,(-9),5,0xB23FD4F3}},{{5,0x77663CFE,0x87F9EC9A,(-3),(-3),0x87F9EC9A},{0,0,5,0xE67AE42C,(-4),0x6DC81968},{0x77663CFE,0,(-9),7,(-3),5}}};
            int32_t l_771[3][5] = {{(-3),(-3),(-3),(-3),(-3)},{0x45A96515,0x45A96515,0x45A96515,0x45A96515,0x45A96515},{(-3),(-3),(-3),(-3),(-3)}};
            const uint16_t l_785[7] = {65535U,65535U,0U,65535U,65535U,0U,65535U};
            int32_t l_800 = 0x683E8A68;
            uint8_t l_801 = 3U;
            int i, j, k;
            g_674--;
            g_693 ^= ((((safe_sub_func_uint8_t_u_u((+(safe_lshift_func_uint8_t_u_s((g_450 = 0xF1), 0))), (((g_58 = (g_204 = ((((safe_add_func_int8_t_s_s((l_672[3][2][1] &= l_670), ((safe_lshift_func_uint8_t_u_s(l_686, g_361)) != (0xC25B8416 != g_58)))) || 1U) | (safe_mul_func_uint16_t_u_u(((g_160 || (safe_add_func_int32_t_s_s(((safe_mul_func_uint8_t_u_u(l_671, 7U)) == l_24), g_423))) | 4), g_423))) && g_58))) && g_674) | g_135))) || l_657) > l_24) || g_345);
            if ((safe_mod_func_int8_t_s_s(l_38[5][9][0], 248U)))
            {
                for (g_356 = 0; (g_356 == 39); g_356++)
                {
                    return g_453;
                }
            }
            else
            {
                int8_t l_717 = 0x88;
                int8_t l_754 = 0x4A;
                uint8_t l_755 = 0x35;
                l_673 |= (safe_rshift_func_uint16_t_u_u((safe_mul_func_int8_t_s_s(l_702[1][0], ((safe_lshift_func_int8_t_s_s(((((0x1D || (+((safe_div_func_uint16_t_u_u(1U, (g_326 = (l_671 & ((safe_rshift_func_int16_t_s_u(((--l_710) && (g_2[g_3] | (((g_361 & ((((g_135 = (safe_sub_func_int16_t_s_s((251U && l_672[5][0][2]), (safe_add_func_int8_t_s_s(0x30, 253U))))) <= g_623) || l_38[6][4][0]) && 0x58)) == g_134[8][6][3]) <= g_326))), l_717)) && 0xCC5A4AFA))))) ^ 0))) | l_672[6][0][3]) <= l_717) & l_686), g_3)) == l_717))), 9));
                g_135 = ((l_671 = (safe_mul_func_uint16_t_u_u(((safe_sub_func_int8_t_s_s(g_623, ((0x144B >= (safe_sub_func_int32_t_s_s(((safe_add_func_uint8_t_u_u((safe_sub_func_int8_t_s_s(((safe_div_func_int16_t_s_s((safe_add_func_int8_t_s_s((((safe_mul_func_uint16_t_u_u(((g_359 = ((safe_div_func_int32_t_s_s((((g_361 = (-4)) && (safe_rshift_func_uint8_t_u_u((safe_rshift_func_int8_t_s_s(g_740, 0)), 7))) > g_134[8][6][3]), (safe_mod_func_int32_t_s_s((((((g_58--) || (l_745[0][0] || 0x74DED6C0)) > 255U) && (safe_add_func_int32_t_s_s((safe_rshift_func_int8_t_s_u(((safe_rshift_func_int8_t_s_s((l_38[6][3][1] = (safe_div_func_uint8_t_u_u(0xB8, l_745[0][0]))), l_754)) == l_717), l_671)), 4))) <= l_717), g_423)))) < g_160)) ^ g_326), g_740)) < l_717) >= g_674), 0xAC)), l_755)) ^ 0x84), 0)), 0xDE)) && l_673), g_423))) && g_134[2][5][1]))) < 0x7FC32161), g_623))) || g_203);
                for (l_671 = (-10); (l_671 <= (-15)); l_671 = safe_sub_func_uint8_t_u_u(l_671, 2))
                {
                    for (g_203 = 1; (g_203 <= 5); g_203 += 1)
                    {
                        int i;
                        g_361 = (~254U);
                        return g_285[(g_3 + 3)];
                    }
                }
            }
            if ((safe_mod_func_uint8_t_u_u((safe_rshift_func_int8_t_s_u(((safe_div_func_uint32_t_u_u((safe_div_func_int8_t_s_s((safe_add_func_int32_t_s_s(l_670, (--g_623))), l_771[2][0])), (l_702[1][0] = (0x9092 && ((safe_div_func_int16_t_s_s(0xB08B, ((--g_359) & ((((safe_add_func_uint16_t_u_u(g_2[1], l_702[1][0])) != (0x02 == ((safe_mul_func_int16_t_s_s((((-3) <= ((l_672[5][0][2] ^= ((safe_div_func_int8_t_s_s(((safe_sub_func_uint8_t_u_u((1 != 0x7C479337), l_702[1][0])) | 0x9688), l_702[1][0])) > g_2[1])) <= l_673)) < g_2[g_3]), l_771[0][3])) | l_784[2][2][1]))) ^ 4294967287U) && g_423)))) & 6U))))) & 0xF56A834A), 3)), g_202)))
            {
                uint16_t l_786 = 0x4D52;
                g_135 = l_785[3];
                if (g_450)
                    break;
                l_786--;
            }
            else
            {
                uint32_t l_799 = 0x5EA3140D;
                int32_t l_834 = 0xEFBBA0CD;
                int8_t l_858 = 0x52;
                int32_t l_927 = 5;
                if (((0xA4E49D37 == (safe_div_func_uint32_t_u_u((safe_sub_func_uint32_t_u_u(((g_345 | ((((-1) ^ ((safe_div_func_uint8_t_u_u(((safe_rshift_func_uint8_t_u_u((l_24 || (l_38[0][5][1] | (g_359 | 252U))), l_799)) ^ l_710), l_799)) < g_204)) != l_800) && g_58)) && l_38[2][7][1]), g_3)), g_204))) > 0xE4B62A37))
                {
                    uint8_t l_810 = 2U;
                    l_801--;
                    --g_804;
                    for (g_740 = 0; (g_740 > 9); g_740 = safe_add_func_int8_t_s_s(g_740, 1))
                    {
                        g_135 = (~g_2[0]);
                    }
                    if ((l_702[1][0] ^ (((g_160 < g_356) >= l_810) <= (g_674 | 6))))
                    {
                        int16_t l_833 = 0x44C6;
                        int32_t l_835 = 0;
                        l_835 = ((~((safe_rshift_func_int8_t_s_s(g_181, 1)) && g_326)) & (~((safe_sub_func_uint32_t_u_u((l_702[0][0] ^ (safe_mod_func_uint16_t_u_u((((((safe_mod_func_uint16_t_u_u(((l_810 || (0xC8FB <= 65532U)) | (safe_mul_func_uint8_t_u_u(((l_834 ^= (safe_rshift_func_int8_t_s_s((-5), ((0x237769C5 ^ (g_804 = ((safe_mod_func_int32_t_s_s(((safe_div_func_int32_t_s_s(((safe_lshift_func_uint8_t_u_u((safe_lshift_func_int8_t_s_u(1, 0)), l_670)) == l_833), 0xF08A24C2)) & l_800), g_365)) && l_657))) < 1U)))) | g_623), 1))), l_745[1][0])) || l_810) || 0x20C95DFD) <= g_423) ^ l_833), 0xCD3E))), (-2))) & g_135)));
                        l_861 = (g_361 = ((safe_rshift_func_uint8_t_u_u((0x40659B9E >= g_345), 5)) & ((((g_285[2] = ((g_135 = (g_620 <= g_134[5][3][3])) < (--g_804))) ^ (65535U != (safe_mod_func_uint32_t_u_u(((safe_div_func_uint32_t_u_u((safe_add_func_int8_t_s_s(((0x31DE8324 == ((safe_mul_func_int8_t_s_s((l_834 = ((g_202 = (safe_sub_func_uint8_t_u_u(((((safe_mod_func_uint32_t_u_u((safe_rshift_func_int16_t_s_u(((l_835 = (safe_add_func_uint16_t_u_u((l_858 = g_361), (safe_sub_func_uint32_t_u_u((((255U < (0x3C919B58 < g_2[2])) == 0U) < g_620), g_453))))) == 8), 0)), l_771[1][2])) <= 0xA4) || 0) | g_204), 0x06))) > 0x48)), 0xED)) != 0U)) && g_450), g_345)), g_134[8][1][0])) ^ 65535U), 4294967290U)))) > g_359) <= g_2[0])));
                        if (l_835)
                            break;
                        if (g_2[2])
                            continue;
                    }
                    else
                    {
                        g_361 |= (safe_lshift_func_int16_t_s_s(((((safe_unary_minus_func_uint32_t_u(l_785[4])) < ((((g_674 = l_810) < (((g_135 = g_2[g_3]) >= (safe_rshift_func_int8_t_s_u((l_24 != g_203), ((safe_add_func_uint32_t_u_u(3U, ((safe_rshift_func_int8_t_s_u((safe_mul_func_int8_t_s_s((l_873 = (0xDF4E && 1)), l_810)), g_693)) && g_181))) && g_202)))) == l_858)) ^ 0x977F39D5) || 9U)) <= 0) & g_134[1][3][0]), l_810));
                    }
                }
                else
                {
                    uint32_t l_875 = 0xCF4B2393;
                    int32_t l_876 = 0x680D72F9;
                    uint8_t l_916 = 0xB7;
                    if (l_874)
                    {
                        if (l_875)
                            break;
                        if (g_356)
                            continue;
                        ++g_878;
                    }
                    else
                    {
                        int32_t l_887 = 0xBACC3844;
                        int32_t l_902 = 0xFC9EE55C;
                        l_834 = (safe_add_func_int8_t_s_s((safe_add_func_int32_t_s_s(((safe_rshift_func_uint8_t_u_s((++g_674), (((safe_add_func_int8_t_s_s(0xBA, (((++g_878) > (l_887 = l_861)) != (g_202 = ((((safe_add_func_int16_t_s_s((safe_div_func_int16_t_s_s((safe_rshift_func_uint8_t_u_s(g_203, (safe_mod_func_uint16_t_u_u(((g_181 = (l_916 = (((l_902 = l_24) == (safe_div_func_uint16_t_u_u((safe_rshift_func_int16_t_s_s((safe_div_func_uint16_t_u_u(g_693, (l_673 |= (safe_mul_func_uint8_t_u_u((safe_add_func_uint32_t_u_u(g_623, 0x0F98BB2A)), (g_346 = (safe_div_func_int16_t_s_s(0x1FE4, g_915[1][0][0])))))))), g_359)), g_359))) && g_134[8][6][3]))) & 0x947B), l_834)))), g_285[2])), 4U)) != g_345) >= g_361) ^ l_875))))) && l_858) & 4294967295U))) < l_784[2][2][1]), g_204)), g_915[1][0][0]));
                        l_672[5][0][2] ^= g_2[g_3];
                    }
                    if (l_834)
                        continue;
                }
                for (g_365 = (-20); (g_365 <= 49); ++g_365)
                {
                    uint32_t l_919 = 4294967291U;
                    if ((g_135 ^= g_915[1][0][0]))
                    {
                        ++l_919;
                    }
                    else
                    {
                        return l_922;
                    }
                    for (g_326 = 0; (g_326 < 52); ++g_326)
                    {
                        int16_t l_925 = 1;
                        g_135 = (g_134[0][3][3] | l_919);
                        g_135 = l_925;
                    }
                }
                ++g_928[1];
            }
        }
        else
        {
            g_361 ^= ((safe_lshift_func_uint8_t_u_s(255U, 3)) < 0);
        }
        l_702[1][0] ^= l_38[3][4][1];
    }
    g_361 &= (safe_rshift_func_int8_t_s_s((~(l_784[2][0][1] == (((l_673 ^= 7) <= l_873) == g_345))), 2));
    return l_784[2][2][1];
}
static uint8_t func_11(uint8_t p_12, int16_t p_13, int16_t p_14, int32_t p_15)
{
    return g_450;
}
static int16_t func_18(int16_t p_19, int32_t p_20, int8_t p_21, int16_t p_22, uint8_t p_23)
{
    uint8_t l_645[4] = {1U,1U,1U,1U};
    int8_t l_647 = 0xAC;
    int32_t l_648 = 0xF15AACC0;
    int32_t l_649 = 0x1B54D93E;
    uint8_t l_650 = 0xCB;
    int i;
    l_649 &= (safe_add_func_uint16_t_u_u((safe_lshift_func_uint8_t_u_u((safe_rshift_func_int16_t_s_u(((l_648 &= (safe_add_func_uint32_t_u_u(4294967290U, ((((0xED || (((safe_mod_func_int32_t_s_s(((safe_mul_func_uint8_t_u_u(1U, (safe_div_func_int8_t_s_s((g_364 = ((!(((safe_mul_func_uint8_t_u_u((g_450 = (0xEE26 != p_23)), (p_21 = (l_645[3] || (((g_135 && l_645[3]) > (((!p_23) & 0xF4C16C75) ^ l_645[3])) || 0xD8A28753))))) ^ l_645[3]) <= p_22)) != 0x0234)), 0x67)))) <= 4U), l_647)) >= l_645[1]) > g_345)) > g_285[2]) ^ 0xBE8D) || 0x93BDCDDF)))) | 0x1E51), g_3)), 7)), p_19));
    l_649 = (l_650 || (2 <= (safe_sub_func_uint8_t_u_u(p_21, (safe_div_func_uint16_t_u_u((l_648 = (safe_lshift_func_int16_t_s_u(g_202, 9))), l_650))))));
    g_135 &= g_345;
    return g_346;
}
static int32_t func_32(int16_t p_33, uint8_t p_34, uint32_t p_35, uint32_t p_36, uint16_t p_37)
{
    int32_t l_39 = 0xBFEB1EC6;
    const int32_t l_45 = 2;
    uint16_t l_477 = 0U;
    int32_t l_626[8] = {(-1),0xCFE28A86,(-1),(-1),0xCFE28A86,(-1),(-1),0xCFE28A86};
    int32_t l_627 = 7;
    int i;
    l_39 = (p_36 != l_39);
    l_627 = (l_626[0] |= (safe_sub_func_int8_t_s_s(func_42(g_3, l_45), ((safe_div_func_uint16_t_u_u(func_50((safe_add_func_int32_t_s_s((func_42((l_45 ^ func_42((l_39 = (g_58 &= (-1))), func_59(p_33))), l_45) || p_37), l_45)), l_477, p_37, g_2[1], p_35), 65526U)) <= 0x49D557D1))));
    return g_361;
}
static int8_t func_42(int8_t p_43, const int32_t p_44)
{
    uint8_t l_46 = 254U;
    int32_t l_47 = (-7);
    l_47 = l_46;
    return l_46;
}
static uint16_t func_50(int16_t p_51, uint8_t p_52, int32_t p_53, uint8_t p_54, uint16_t p_55)
{
    int16_t l_501 = 0xE1CB;
    int32_t l_517 = 1;
    int32_t l_518 = (-1);
    int32_t l_548 = 2;
    int32_t l_549 = 0;
    int8_t l_559 = 0x30;
    int32_t l_617 = 9;
    int32_t l_618 = 0xD6B828AE;
    int32_t l_619 = 5;
    for (p_51 = (-5); (p_51 < (-16)); p_51--)
    {
        const int32_t l_486 = 0x999DE05E;
        int32_t l_516 = (-1);
        int32_t l_519[7][7][1] = {{{(-7)},{1},{3},{3},{1},{(-7)},{1}},{{3},{3},{1},{(-7)},{1},{3},{3}},{{1},{(-7)},{1},{3},{3},{1},{(-7)}},{{1},{3},{3},{1},{(-7)},{1},{3}},{{3},{1},{(-7)},{1},{3},{3},{1}},{{(-7)},{1},{3},{3},{1},{(-7)},{1}},{{3},{3},{1},{(-7)},{1},{3},{3}}};
        int32_t l_550 = 8;
        int32_t l_551 = 0x58404EA0;
        int32_t l_552[10] = {0x09ED0CE8,0x09ED0CE8,0x09ED0CE8,0x09ED0CE8,0x09ED0CE8,0x09ED0CE8,0x09ED0CE8,0x09ED0CE8,0x09ED0CE8,0x09ED0CE8};
        int32_t l_557[6][10][3] = {{{(-7),0x482857D9,0},{0x8C485DBC,(-6),3},{0xF1FDC091,0xB52A1DFC,6},{(-6),(-6),(-1)},{(-1),0x482857D9,(-2)},{0xB7D85DBE,0x8D4D5479,0xB51DFCB4},{0,0x0FBFB279,(-1)},{0xB51DFCB4,0xB7D85DBE,0xB51DFCB4},{0x05D193C5,0x43ED56C7,(-2)},{0x00F302B2,(-1),(-1)}},{{1,0,6},{0x33834348,3,3},{1,6,0},{0x00F302B2,0,(-6)},{0x05D193C5,(-1),1},{0xB51DFCB4,(-1),(-4)},{0,(-1),0x224D034F},{0xB7D85DBE,0,9},{(-1),6,0xF1FDC091},{(-6),3,0}},{{0xF1FDC091,0,0xF1FDC091},{0x8C485DBC,(-1),9},{(-7),0x43ED56C7,0x224D034F},{3,0xB7D85DBE,(-4)},{0xB826F6BB,0x0FBFB279,1},{3,0x8D4D5479,(-6)},{(-7),0x482857D9,0},{(-1),(-1),0x33834348},{(-1),0,(-7)},{(-1),(-1),0xB7D85DBE}},{{0x05D193C5,0x0FBFB279,6},{0x8C485DBC,9,0},{0x224D034F,0x5C55A6DB,1},{0,0x8C485DBC,0},{6,6,6},{0xB51DFCB4,0x8D4D5479,0xB7D85DBE},{0xB826F6BB,1,(-7)},{(-6),0x33834348,0x33834348},{0xB826F6BB,5,0x224D034F},{0xB51DFCB4,3,(-1)}},{{6,0xB52A1DFC,0xB826F6BB},{0,0xB7D85DBE,0x00F302B2},{0x224D034F,0xB52A1DFC,(-1)},{0x8C485DBC,3,(-4)},{0x05D193C5,5,(-1)},{(-1),0x33834348,3},{(-1),1,(-1)},{(-1),0x8D4D5479,(-4)},{0xF1FDC091,6,(-1)},{0x33834348,0x8C485DBC,0x00F302B2}},{{0,0x5C55A6DB,0xB826F6BB},{0x33834348,9,(-1)},{0xF1FDC091,0x0FBFB279,0x224D034F},{(-1),(-1),0x33834348},{(-1),0,(-7)},{(-1),(-1),0xB7D85DBE},{0x05D193C5,0x0FBFB279,6},{0x8C485DBC,9,0},{0x224D034F,0x5C55A6DB,1},{0,0x8C485DBC,0}}};
        uint16_t l_558 = 1U;
        int16_t l_560[6][3] = {{0x472F,0x472F,(-7)},{0x579D,0x579D,1},{0x472F,0x472F,(-7)},{0x579D,0x579D,1},{0x472F,0x472F,(-7)},{0x579D,0x579D,1}};
        uint16_t l_603 = 1U;
        int i, j, k;
        l_519[6][3][0] = (safe_mul_func_int8_t_s_s(((safe_mod_func_int32_t_s_s((safe_sub_func_int8_t_s_s(l_486, (l_486 == (2U & (((safe_rshift_func_uint8_t_u_s((safe_mod_func_int16_t_s_s((safe_mul_func_int16_t_s_s(p_54, (safe_lshift_func_int8_t_s_u((l_518 &= (safe_lshift_func_uint16_t_u_s((safe_div_func_uint32_t_u_u((safe_lshift_func_int16_t_s_u(l_501, ((((safe_sub_func_int32_t_s_s(0xB970DB5E, ((l_516 = (safe_mod_func_int32_t_s_s((safe_subr:middle">STOP</text>
</g>
<g id="O6A1a0p0A5a0p0">
<line x1="67" y1="58"_func_int32_t_s_s((safe_lshift_func_int8_t_s_u((~(+((safe_div_func_uint32_t_u_u(g_346, g_356)) || ((((p_52 != 65535U) & 0U) > l_501) == l_501)))), l_501)), g_203)), g_361))) > 0x5C6D))) || l_517) || 3) > 0x9A9E))), l_517)), 10))), l_517)))), p_55)), p_52)) || g_58) ^ l_486))))), g_285[2])) | g_359), (-1)));
        if (((((g_356++) && (!p_53)) && (+((safe_mul_func_int32_t_s_s((g_135 = (l_518 = p_55)), ((l_549 ^= (safe_lshift_func_uint16_t_u_u((safe_div_func_int32_t_s_s(((l_519[6][3][0] & ((l_550 = (safe_lshift_func_uint16_t_u_s((safe_lshift_func_uint8_t_u_u(((0x407A ^ (safe_mod_func_int16_t_s_s(0, l_516))) > (safe_lshift_func_int8_t_s_s((safe_div_func_int16_t_s_s(((--g_359) >= (safe_add_func_int32_t_s_s(0xFAE959DB, (safe_lshift_func_uint16_t_u_u((safe_lshift_func_uint16_t_u_u(l_501, (l_552[6] = (((g_203 = (((--g_58) && (safe_lshift_func_int16_t_s_s(g_285[2], l_551))) | 1U)) != l_486) ^ l_557[2][8][1])))), p_51))))), 65535U)), p_53))), l_558)), l_559))) > p_54)) < 0xB10F), 0xC3104D62)), 7))) == l_548))) || l_548))) < 65533U))
        {
            return l_560[0][0];
        }
        else
        {
            uint32_t l_590 = 1U;
            int8_t l_601 = (-5);
            int32_t l_602[10][3][5] = {{{1,(-2),7,(-10),(-10)},{1,0x442A454F,1,(-1),(-2)},{1,0x2DBE7A1A,0x16EA4C8D,0x31AC0C86,1}},{{(-2),1,0x6F6C273D,(-10), x2="67" y2="283" style="fill:none;stroke:red;stroke-width:1"/>
<polygon style="fill:red;stroke:red;stroke-width:3"
 points="67,282 64,276 70,276"/>
</g>
<g id="O7O6a0p0S3a0p0">
<g>
<line x1="67" y1="112" x2="142" y2="112" style="fill:none;stroke:red;stroke-width:1"/>
<circle cx="67" cy="112" r="2" style="fill:red;stroke:red;stroke-width:GH;
    state.count = 2;
    setting.mode = ON;
    printf("%d %d %d %d\n", state.level, state.count, LOW, setting.mode);
    retu1},{1,0xF43732F1,0x16EA4C8D,1,(-2)},{0x442A454F,0x52B2F41B,1,(-3),0x9F256387}},{{1,1,7,1,(-3)},{0xDAF827ED,(-10),0x76C2285C,0x42F22EB9,(-3)},{1,0xDAF827ED,0x9F256387,(-2),0x9F256387}},{{(-2),(-2),0x18E55BC6,1,(-2)},{0x1E365793,0x31AC0C86,1,0x26DD470F,1},{3,1,0x9F256387,(-3),1}},{{1,0x31AC0C86,0xF981BDBA,3,(-2)},{0x42F22EB9,(-2),1,0x2DBE7A1A,(-10)}rn 0;
,{3,0xDAF827ED,1,0x52B2F41B,0x18E55BC6}},{{1,1,(-3),0x52B2F41B,0x2DBE7A1A},{0x18E55BC6,0x26DD470F,7,7,0x26DD470F},{0x26DD470F,0xF981BDBA,0x18E55BC6,0x2DBE7A1A,1}},{{0x42F22EB9,0x76C2285C,(-10),0xDAF827ED,0x1E365793},{(-8),0x26DD470F,1,(-8),0xDAF827ED},{0x42F22EB9,7,1,(-1),0x4C25FD40}},{{0x26DD470F,0x42F22EB9,1,1,0x1E365793},{0x18E55BC6,1,0x4C25FD40,(-1),0x9F256387},{1,0xE2A946E7,0x4C25FD40,0x16EA4C8D,1}},{{0x2DBE7A1A,0xDAF827ED,1,0xDAF827ED,0x2DBE7A1A},{(-1),0x52B2F41B,1,0x6F6C273D,1},{(-1),0x18E55BC6,1,1,7}},{{0x2DBE7A1A,0x42F22EB9,(-10),0x52B2F41B,1},{0x518BF8B1,1,0x18E55BC6,0xE2A946E7,0x2DBE7A1A},{1,1,7,1,1}}};
            int i, j, k;
            l_516 = (((-1) < ((safe_div_f}
unc_uint16_t_u_u((safe_mul_func_int16_t_s_s((safe_add_func_int16_t_s_s(((safe_lshift_func_int8_t_s_s(l_552[0], ((--g_359) > ((l_518 = (safe_div_func_uint8_t_u_u((safe_add_func_uint32_t_u_u((safe_sub_func_int8_t_s_s((p_52 | ((((safe_div_func_uint32_t_u_u((g_204 || (safe_sub_func_uint32_t_u_u(((((g_181 = (safe_div_func_uint16_t_u_u((safe_mod_func_uint32_t_u_u((safe_rshift_func_uint8_t_u_u(((safe_div_func_int8_t_s_s((+(l_590 >= (p_55 && (safe_div_func_uint16_t_u_u((l_557[2][8][1] = (safe_add_func_int32_t_s_s((g_361 = (-9)), ((((safe_sub_func_int16_t_s_s((p_54 | ((safe_div_func_int32_t_s_s(((safe_add_func_int32_t_s_s(p_52, p_54)) && g_181), l_501)) <= g_203)), g_202)) != 0xF2) < p_51) || 0)))), 9))))), l_519[4][6][0])) >= p_54), l_518)), 0x09434D88)), g_204))) ^ p_52) || (-4)) > l_548), p_52))), g_134[2][4][2])) | 0) > 65529U) || g_202)), l_590)), g_453)), 0xAD))) > p_51)))) ^ (-10)), l_551)), l_516)), l_601)) ^ g_135)) ^ 6U);
            if (l_560[0][1])
                continue;
            l_603++;
        }
        g_135 = ((safe_mul_func_uint8_t_u_u(((l_603 ^ (((g_203 = (1U ^ (((p_54 ^ p_55) == p_53) > (0xFA59 || (~1U))))) == (safe_sub_func_uint32_t_u_u((safe_add_func_int32_t_s_s((l_557[2][8][1] = (safe_rshift_func_uint16_t_u_u((l_519[2][2][0] = g_423), 2))), (l_516 <= p_55))), l_517))) > p_52)) <= g_285[2]), 0xA5)) >= p_51);
    }
    g_135 = g_326;
    g_620--;
    g_623--;
    return g_623;
}
static int32_t func_59(int16_t p_60)
{
    uint16_t l_74 = 65535U;
    int32_t l_83 = (-1);
    int32_t l_174[2];
    int8_t l_196 = 0x7B;
    uint32_t l_224 = 0xBCA6F5D4;
    int8_t l_247 = 0;
    uint16_t l_325 = 0x5451;
    int16_t l_381 = 0x2F73;
    int32_t l_476 = (-5);
    int i;
    for (i = 0; i < 2; i++)
        l_174[i] = 0x91466E0B;
    for (p_60 = 0; (p_60 > (-8)); --p_60)
    {
        return p_60;
    }
    l_174[0] = ((((((!(safe_rshift_func_uint16_t_u_s(((g_3 ^ (func_66((safe_mul_func_int16_t_s_s(g_2[1], (l_74 <= (-3)))), func_75(((l_83 = (g_3 ^ (safe_div_func_int32_t_s_s((l_74 & g_2[1]), ((safe_div_func_uint16_t_u_u(p_60, (l_74 ^ 0x0D))) & p_60))))) ^ 0U), l_74, p_60), g_2[1], l_74, p_60) >= g_3)) ^ l_74), g_3))) > p_60) <= p_60) >= 0U) >= 6U) > g_3);
    if ((l_83 = g_135))
    {
        return g_134[8][6][3];
    }
    else
    {
        uint32_t l_182[7] = {8U,8U,4294967295U,8U,8U,4294967295U,8U};
        int32_t l_183 = 0x5490C034;
        uint8_t l_197 = 0x42;
        int i;
        l_174[0]