#!/usr/bin/perl
# move-statement-boxes.pl <diagram.svg>...: draws every statement box of each diagram 8,000 pixels lower and
# 2,000 to the right, in place. A statement box is a group whose id ends in "|<source>|<line>"; its id, the
# lines between boxes and the function's start and end are left as they are, so what the diagram says
# (links, ids, document order) is unchanged and only where its statements are drawn moves.
use strict;
use warnings;

my ($right, $down) = (2000, 8000);
for my $file (@ARGV) {
    open my $in, "<", $file or die "$file: $!\n";
    my $text = do { local $/; <$in> };
    close $in;
    $text =~ s{^(<g id="[^"]*\|\d+">.*?^</g>)}{moved($1)}gmse;
    open my $out, ">", $file or die "$file: $!\n";
    print $out $text;
    close $out or die "$file: $!\n";
}

sub moved {
    my ($group) = @_;
    $group =~ s/\b(x|x1|x2|cx)="(-?[\d.]+)"/"$1=\"" . ($2 + $right) . "\""/ge;
    $group =~ s/\b(y|y1|y2|cy)="(-?[\d.]+)"/"$1=\"" . ($2 + $down) . "\""/ge;
    $group =~ s{points="([^"]*)"}{
        "points=\"" . join(" ", map { my ($x, $y) = split /,/; ($x + $right) . "," . ($y + $down) } split /\s+/, $1) . "\""
    }ge;
    return $group;
}
